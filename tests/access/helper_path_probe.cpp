// helper_path_probe: writes on standard output where the program would look for the Access reader's helper
// (access::DefaultHelperPath), so that a test can see it from a process with no /proc and a current folder of its
// choosing.
#include "platform/access/access_reader.h"

#include <cstdio>

int main() {
    std::fputs(norvanta::access::DefaultHelperPath().c_str(), stdout);
    return 0;
}
