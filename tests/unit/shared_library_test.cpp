// A library opened while the program runs (engine/shared_library.h): one that cannot be opened
// names itself in its problem and leaves every function of a table null, so that the table is
// not used; a function the library lacks is named too; a library that opens fills the table.
#include "engine/shared_library.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

#define TEST_CALLS(X)                                                                                        \
    X(strlen)                                                                                                \
    X(strcmp)

struct TestCalls {
    TEST_CALLS(LETTERHUNT_CALL_SLOT)
};

// Filled as the library tables fill theirs (engine/zip_library.cpp).
engine::LoadedCalls<TestCalls> load(const char* file)
{
    engine::LoadedCalls<TestCalls> loaded;
    engine::SharedLibrary library(file);
    TEST_CALLS(LETTERHUNT_CALL_FIND)
    loaded.problem = library.problem();
    return loaded;
}

TEST(SharedLibrary, OneThatCannotBeOpenedIsNamedAndGivesNoFunctions)
{
    const char* file = "libletterhunt-no-such-library.so.7";
    engine::LoadedCalls<TestCalls> loaded = load(file);
    EXPECT_NE(loaded.problem.find(file), std::string::npos) << loaded.problem;
    EXPECT_EQ(loaded.calls.strlen, nullptr);
    EXPECT_EQ(loaded.calls.strcmp, nullptr);
    EXPECT_EQ(loaded.get(), nullptr);

    // A path that is not there is named the same way.
    engine::SharedLibrary missing("/no/such/folder/libletterhunt.so");
    EXPECT_NE(missing.problem().find("/no/such/folder/libletterhunt.so"), std::string::npos)
        << missing.problem();
}

TEST(SharedLibrary, AFunctionTheLibraryLacksIsNamedAndLeftNull)
{
    engine::SharedLibrary library("libc.so.6");
    ASSERT_EQ(library.problem(), "");
    std::size_t (*found)(const char*) = nullptr;
    library.find(found, "strlen");
    EXPECT_EQ(library.problem(), "");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found("four"), 4u);
    int (*lacking)(int) = [](int x) { return x; };
    library.find(lacking, "letterhunt_no_such_function");
    EXPECT_EQ(lacking, nullptr);
    EXPECT_NE(library.problem().find("letterhunt_no_such_function"), std::string::npos) << library.problem();
}

TEST(SharedLibrary, ALibraryThatOpensFillsTheTable)
{
    engine::LoadedCalls<TestCalls> loaded = load("libc.so.6");
    EXPECT_EQ(loaded.problem, "");
    ASSERT_NE(loaded.get(), nullptr);
    EXPECT_EQ(loaded.get()->strlen("letter"), 6u);
    EXPECT_EQ(loaded.get()->strcmp("a", "a"), 0);
}

}
