#include "bridge/FrontEnd.hpp"
#include "host/RunHost.hpp"

int main(int argc, char* argv[]) {
    return velmor::host::runHost(argc, argv, velmor::bridge::createFrontEnd);
}
