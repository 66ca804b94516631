#include "shell/startup.h"

// The folder the program starts in is its data folder; it reads no command line.
int main(int argc, char* argv[]) {
    return vitaplena::START(argc, argv, vitaplena::StartupSteps{});
}
