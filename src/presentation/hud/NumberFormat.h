#pragma once
#include <cstdint>
#include <string>

// Whole numbers as the counters show them, with thousands separators: 1234567 -> "1,234,567".
std::string FormatWholeNumber(int64_t value);
