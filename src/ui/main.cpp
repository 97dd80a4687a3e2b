// SPDX-License-Identifier: MIT
#include "application.h"

// Hands the command line to runApplication, whose result becomes the exit status.
int main(int argc, char* argv[]) {
    return tickwerk::runApplication(argc, argv);
}
