/* The yardstick of bench_status: a small C program that makes the controller requests of
 * `mendora-cli status` through the same controller library, in the same order (the selection's
 * probe, the connection's open, serial number and firmware, then the status snapshot), and
 * prints one line. It loads the library from its own folder, as the program does. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "printer/ControllerApi.h"

typedef const char* (*VersionFn)(void);
typedef ControllerApi* (*FactoryFn)(void);

int main(int argc, char** argv) {
    char path[4096];
    const char* slash = strrchr(argv[0], '/');
    snprintf(path, sizeof path, "%.*s/libVX41Controller.so", slash ? (int)(slash - argv[0]) : 1,
             slash ? argv[0] : ".");
    (void)argc;
    void* lib = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return 3;
    VersionFn version = (VersionFn)dlsym(lib, VX41_EXPORT_GET_API_VERSION);
    FactoryFn factory = (FactoryFn)dlsym(lib, VX41_EXPORT_CONTROLLER_API);
    if (!version || !factory || strcmp(version(), VX41_API_VERSION) != 0) return 3;

    ControllerApi* probe = factory(); /* the selection's probe */
    if (!probe) return 3;
    const int probed = probe->table->Open(probe) & 0xFF;
    probe->table->Release(probe);
    if (!probed) return 3;

    ControllerApi* c = factory();
    if (!c || !(c->table->Open(c) & 0xFF)) return 3;
    char serial[8], firmware[20];
    c->table->GetSerialNumber(c, serial, sizeof serial);
    c->table->GetFirmwareVersion(c, firmware, sizeof firmware);

    const int status = c->table->GetStatus(c);
    c->table->GetSerialNumber(c, serial, sizeof serial);
    c->table->GetFirmwareVersion(c, firmware, sizeof firmware);
    const int error = c->table->GetErrorCode(c);
    unsigned char sensors[8];
    c->table->GetSensorState(c, sensors, sizeof sensors);
    const int heater = c->table->GetPrintHeaterTemperature(c);
    const int head = c->table->GetHeadTemperature(c);
    int feed = 0, scan = 0;
    c->table->GetPosition(c, &feed, &scan);
    unsigned int newest = 0;
    c->table->GetEventCount(c, &newest);
    c->table->Release(c);
    printf("status 0x%x error %d heater %d head %d feed %d scan %d event %u\n", (unsigned)status,
           error, heater, head, feed, scan, newest);
    return 0;
}
