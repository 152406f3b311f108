#include "bridge/FrontEnd.hpp"
#include "host/RunHost.hpp"

int main(int argc, char* argv[]) {
    velmor::host::runHost(argc, argv, velmor::bridge::createFrontEnd);
}
