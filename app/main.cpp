// The program's entry. It takes no command-line arguments: its name is all it passes on.
#include "startup.h"

int main(int, char* argv[]) {
    return StartProgram(argv[0]);  // null when it was started with no name at all
}
