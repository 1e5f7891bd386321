#pragma once

// The trenchline program: parses the command line and runs the chosen mode.
int AppMain(int argc, char** argv);
