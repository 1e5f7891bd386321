#pragma once
#include <iosfwd>
#include <string>

// Reads resource paths one per line and prints each one that resolves to nothing (and, with an overlay,
// what the overlay shadows). Returns the exit code: 0 when every path resolves, 1 otherwise.
int RunAssetsCheck(const std::string& listFile, const std::string& overlay, std::ostream& out, std::ostream& err);
