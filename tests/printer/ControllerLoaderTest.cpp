// The loader against real shared libraries built beside the tests (tests/printer/libs).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include "printer/Controller.h"
#include "printer/ControllerLoader.h"
#include "support/FakeController.h"

namespace mendora {
namespace {

// The bin folder, where the test libraries land beside this binary.
QString BinDir() {
    // An empty variable counts as unset; then the folder of the running test binary is used.
    const QString dir = qEnvironmentVariable("MENDORA_BIN_DIR");
    return dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
}

// Reads a counter that the test libraries export next to the two controller exports.
int LibraryCounter(const QString& file, const char* name) {
    // QLibrary does not unload when the temporary goes, and the same file resolves to the copy
    // already in the process, so these are the counters of the library the loader uses. A missing
    // export gives -1000, which no expected count equals.
    auto f = reinterpret_cast<int (*)()>(QLibrary(file).resolve(name));
    return f ? f() : -1000;
}

// One row of the refusal table: a library with a single defect, or none at all under that name,
// and how the loader must answer it.
struct Refusal {
    const char* library;
    bool loads;            // the file itself loads (and must then stay loaded)
    QStringList mentions;  // what the refusal must say: what was expected, what came
};

// GoogleTest finds this overload by the argument's namespace and prints the library's name for a
// failing row instead of the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.library;
}

class LoaderRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(LoaderRefusal, YieldsNoObjectAndSaysWhy) {
    const Refusal& r = GetParam();
    ControllerLibrary handle(QString::fromLatin1(r.library), {BinDir()});
    // A controller from the fake plays the object of an earlier successful load, to show that a
    // refusal leaves it in place.
    test::FakeController previous;
    std::shared_ptr<Controller> last = previous.MakeController();
    const auto before = last;

    EXPECT_EQ(LoadController(handle, last), nullptr);
    EXPECT_EQ(last, before) << "a refusal must not replace the last object";
    // A library refused for its version or exports has been loaded by then and stays so; only the
    // missing file leaves the handle unloaded.
    EXPECT_EQ(handle.IsLoaded(), r.loads);
    for (const QString& m : r.mentions)
        EXPECT_TRUE(handle.LastRefusal().contains(m)) << handle.LastRefusal().toStdString();
    // The path is known only after the file has loaded, so only then can the message be checked
    // for it.
    if (r.loads) {
        EXPECT_TRUE(handle.LastRefusal().contains(handle.FilePath()));
        EXPECT_TRUE(handle.FilePath().contains(QString::fromLatin1(r.library)));
    }
    // Asking again refuses the same way (the handle is reused, nothing crashes).
    EXPECT_EQ(LoadController(handle, last), nullptr);
    EXPECT_EQ(handle.IsLoaded(), r.loads);
}

// The version must match in full and in case: V141a and V1410 begin with the right text, V14 is
// cut short and v141 differs in case, yet all are refused. An empty version and a null one give
// different messages. The library name becomes the test name, so it must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Loader, LoaderRefusal,
    ::testing::Values(
        Refusal{"VX41TestV141a", true, {"\"V141a\"", "expected \"V141\""}},
        Refusal{"VX41TestV1410", true, {"\"V1410\"", "expected \"V141\""}},
        Refusal{"VX41TestV140", true, {"\"V140\"", "expected \"V141\""}},
        Refusal{"VX41TestV14", true, {"\"V14\"", "expected \"V141\""}},
        Refusal{"VX41TestEmptyVersion", true, {"version \"\"", "expected \"V141\""}},
        Refusal{"VX41TestLowerCase", true, {"\"v141\"", "expected \"V141\""}},
        Refusal{"VX41TestNullVersion", true, {"no text", "expected \"V141\""}},
        Refusal{"VX41TestNoVersionExport", true, {"no export GetAPIVersion"}},
        Refusal{"VX41TestNoFactory", true, {"no export VX41ControllerAPI"}},
        Refusal{"VX41TestNullFactory", true, {"VX41ControllerAPI returned no object"}},
        Refusal{"VX41NoSuchLibrary", false, {"VX41NoSuchLibrary", "could not be loaded"}}),
    [](const auto& info) { return std::string(info.param.library); });

TEST(Loader, GoodLibraryGivesAFreshObjectPerCallEachReleasedOnce) {
    ControllerLibrary handle(QStringLiteral("VX41TestGood"), {BinDir()});
    std::shared_ptr<Controller> last;

    auto first = LoadController(handle, last);
    ASSERT_NE(first, nullptr) << handle.LastRefusal().toStdString();
    // The caller's pointer and last share one object, which matters for the release counts at the
    // end.
    EXPECT_EQ(last, first);
    EXPECT_TRUE(handle.LastRefusal().isEmpty());
    const QString file = handle.FilePath();
    EXPECT_TRUE(file.endsWith(QStringLiteral("libVX41TestGood.so"))) << file.toStdString();
    EXPECT_TRUE(first->Open());
    EXPECT_EQ(first->GetStatus(), 0x2);

    auto second = LoadController(handle, last);
    ASSERT_NE(second, nullptr);
    // The handle and the file are reused, but each call asks the factory for a new object.
    EXPECT_NE(second->Raw(), first->Raw());
    EXPECT_EQ(last, second);
    EXPECT_EQ(handle.FilePath(), file);
    EXPECT_EQ(LibraryCounter(file, "TestLibraryLiveObjects"), 2);

    // Counted as a difference, since the counter belongs to the library and may already include
    // objects of other tests in this process.
    const int releasedBefore = LibraryCounter(file, "TestLibraryReleases");
    first->Release();
    // A second Release, and the destruction after it, must not reach the library again: the three
    // steps add 1 in total.
    first->Release();
    first.reset();
    EXPECT_EQ(LibraryCounter(file, "TestLibraryReleases"), releasedBefore + 1);
    second.reset();
    // After second.reset() the object is still held by last; only this line releases it, which
    // brings the total to 2 and the live objects to 0.
    last.reset();
    EXPECT_EQ(LibraryCounter(file, "TestLibraryReleases"), releasedBefore + 2);
    EXPECT_EQ(LibraryCounter(file, "TestLibraryLiveObjects"), 0);
}

// Our stand-in for the simulated printer marks itself (here a test library with the mark);
// the maker's library does not; the process's record names the file last loaded.
TEST(Loader, TellsTheStandInFromOtherLibraries) {
    const struct {
        const char* name;
        QString folder;
        bool standIn;
    } cases[] = {{"VX41TestGood", BinDir(), false}, {"VX41TestStandIn", BinDir(), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ControllerLibrary handle(QString::fromLatin1(c.name), {c.folder});
        std::shared_ptr<Controller> last;
        ASSERT_NE(LoadController(handle, last), nullptr) << handle.LastRefusal().toStdString();
        EXPECT_EQ(handle.IsStandIn(), c.standIn);
        const std::optional<LoadedLibrary> loaded = LoadedControllerLibrary();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->path, handle.FilePath());
        EXPECT_EQ(loaded->standIn, c.standIn);
    }
}

TEST(Loader, LibraryStaysLoadedWhenTheHandleGoes) {
    std::shared_ptr<Controller> last;
    {
        // The handle ends with this block while last keeps the object alive.
        ControllerLibrary handle(QStringLiteral("VX41TestGood"), {BinDir()});
        ASSERT_NE(LoadController(handle, last), nullptr);
    }
    // The object's code lives in the library: calling it proves the library is still mapped.
    EXPECT_EQ(last->GetStatus(), 0x2);
    last.reset();
}

TEST(Loader, FindsTheDefaultNameInTheGivenFolder) {
    // The copy under the default name lies in a subfolder, so the path checked below shows that
    // the given folder was the one searched.
    ControllerLibrary handle(QString::fromLatin1(ControllerLibrary::kDefaultName),
                             {BinDir() + QStringLiteral("/loader-test")});
    std::shared_ptr<Controller> last;
    ASSERT_NE(LoadController(handle, last), nullptr) << handle.LastRefusal().toStdString();
    EXPECT_TRUE(handle.FilePath().endsWith(QStringLiteral("loader-test/libVX41Controller.so")))
        << handle.FilePath().toStdString();
}

TEST(Loader, SearchesTheProgramsOwnFolderByDefault) {
    // The test binary lives in the bin folder, as the program does.
    ControllerLibrary handle(QStringLiteral("VX41TestGood"));
    std::shared_ptr<Controller> last;
    ASSERT_NE(LoadController(handle, last), nullptr) << handle.LastRefusal().toStdString();
}

// Our folders are tried in order by full file name; a relative folder is never searched, even
// when the current folder holds the library.
TEST(Loader, TriesAbsoluteFoldersInOrderAndNeverARelativeOne) {
    const QString loaderTest = BinDir() + QStringLiteral("/loader-test");
    {
        ControllerLibrary handle(QString::fromLatin1(ControllerLibrary::kDefaultName),
                                 {BinDir() + QStringLiteral("/no-such-folder"), loaderTest});
        std::shared_ptr<Controller> last;
        ASSERT_NE(LoadController(handle, last), nullptr) << handle.LastRefusal().toStdString();
        EXPECT_EQ(handle.FilePath(), loaderTest + QStringLiteral("/libVX41Controller.so"));
    }
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(BinDir()));
    ControllerLibrary handle(QStringLiteral("VX41TestGood"), {QStringLiteral(".")});
    std::shared_ptr<Controller> last;
    EXPECT_EQ(LoadController(handle, last), nullptr);
    EXPECT_FALSE(handle.IsLoaded());
    EXPECT_TRUE(handle.LastRefusal().contains(QStringLiteral("libVX41TestGood.so")))
        << handle.LastRefusal().toStdString();
    QDir::setCurrent(before);
}

TEST(Loader, MissingLibraryIsRetriedOnTheNextCall) {
    ControllerLibrary handle(QStringLiteral("VX41NoSuchLibrary"), {BinDir()});
    std::shared_ptr<Controller> last;
    EXPECT_EQ(LoadController(handle, last), nullptr);
    EXPECT_FALSE(handle.IsLoaded());
    EXPECT_TRUE(handle.FilePath().isEmpty());
    // The same handle is asked again: a failed load must not leave it in a state that looks
    // loaded, and the second refusal must also carry a reason.
    EXPECT_EQ(LoadController(handle, last), nullptr);
    EXPECT_FALSE(handle.LastRefusal().isEmpty());
}

}  // namespace
}  // namespace mendora
