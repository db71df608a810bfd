// The program's entry. It takes no command-line arguments: its name is all it passes on.
#include "startup.h"

int main(int argc, char* argv[]) {
    return StartProgram(argc > 0 ? argv[0] : nullptr);
}
