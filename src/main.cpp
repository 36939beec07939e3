// Both programs, wortwart and wortwart-de, start here; the texts they are
// linked with make the difference.
#include "driver/start.hpp"

int main(int argc, char** argv) { ww::start(argc, argv); }
