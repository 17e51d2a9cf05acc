// Entry point: parses the command line and runs the game.
#include "app/App.h"

int main(int argc, char** argv) {
    return app::Main(argc, argv);
}
