/*
 * Hands the arguments after the program name to the dispatcher, with standard output and error.
 */
#include <iostream>

#include "tools/dbfutil/commands.h"

int main(int argc, char** argv) {
    return dbfutil::runDbfutil({argv + 1, argv + argc}, std::cout, std::cerr);
}
