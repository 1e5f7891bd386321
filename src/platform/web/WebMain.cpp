// The browser build's program: the launcher and the core in one, started by the page with its arguments.
#include "app/App.h"

int main(int argc, char** argv) { return AppMain(argc, argv); }
