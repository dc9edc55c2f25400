/*
 * A small controller library for the loader's tests. One source, built several times with
 * different definitions (tests/printer/CMakeLists.txt):
 *   TEST_VERSION "..."       the text GetAPIVersion returns (a static array of exactly that
 *                            size, so reading past its zero is caught by AddressSanitizer)
 *   TEST_NULL_VERSION        GetAPIVersion returns null
 *   TEST_NO_VERSION_EXPORT   no GetAPIVersion at all
 *   TEST_NO_FACTORY          no VX41ControllerAPI at all
 *   TEST_NULL_FACTORY        VX41ControllerAPI returns null
 *   TEST_STAND_IN            also the mark of our stand-in for the simulated printer
 * The objects answer Open with 1 and GetStatus with 0x2 and count their releases, which the
 * tests read through TestLibraryReleases and TestLibraryLiveObjects.
 */
#include <stdlib.h>

#include "printer/ControllerApi.h"

static int releases;
static int live;

VX41_EXPORT int TestLibraryReleases(void) {
    return releases;
}
VX41_EXPORT int TestLibraryLiveObjects(void) {
    return live;
}

#if !defined(TEST_NO_FACTORY) && !defined(TEST_NULL_FACTORY)
static int Open(ControllerApi* self) {
    (void)self;
    return 1;
}

static int GetStatus(ControllerApi* self) {
    (void)self;
    return 0x2;
}

static void Release(ControllerApi* self) {
    ++releases;
    --live;
    free(self);
}

static const ControllerApiTable table = {.Open = Open, .Release = Release, .GetStatus = GetStatus};
#endif

#ifndef TEST_NO_VERSION_EXPORT
#ifdef TEST_NULL_VERSION
const char* GetAPIVersion(void) {
    return NULL;
}
#else
static const char version[] = TEST_VERSION;
const char* GetAPIVersion(void) {
    return version;
}
#endif
#endif

#ifdef TEST_STAND_IN
VX41_EXPORT const char* MendoraStandInController(void) {
    return "test stand-in";
}
#endif

#ifndef TEST_NO_FACTORY
ControllerApi* VX41ControllerAPI(void) {
#ifdef TEST_NULL_FACTORY
    return NULL;
#else
    ControllerApi* object = malloc(sizeof *object);
    if (!object) return NULL;
    object->table = &table;
    ++live;
    return object;
#endif
}
#endif
