// The game's executable: boots the engine stand-in and runs the application.
#include <cstdio>

int main() {
    std::puts("Tillora");
    return 0;
}
