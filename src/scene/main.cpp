/*
 * Logs that it is starting and exits with success.
 */
#include "platform/Log.h"

int main() {
    lumora::log("starting");
    return 0;
}
