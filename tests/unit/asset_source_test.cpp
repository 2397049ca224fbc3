// The folder asset source's name rule and bounds.
#include "engine/folder_assets.h"
#include "particles_support.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;
using namespace particles_test;

namespace {

namespace fs = std::filesystem;

// Everything a source might be asked for, in one folder, with a file just outside it.
struct AssetFolder {
    TempAssets outer;
    std::string root = outer.root() + "/pack";
    AssetFolder()
    {
        outer.write("outside.txt", std::string_view("secret"));
        outer.write("pack/hello.txt", std::string_view("hello"));
        outer.write("pack/sub/inner.txt", std::string_view("inner"));
        outer.write("pack/empty.txt", std::string_view(""));
        fs::create_directories(root + "/folder.png");
        fs::create_symlink("/dev/zero", root + "/zero.png");
        fs::create_symlink("hello.txt", root + "/link.txt");
        fs::create_symlink("../outside.txt", root + "/out-link.txt");
        ::mkfifo((root + "/pipe.png").c_str(), 0600);
    }
};

std::string outcome(const AssetBytes& result)
{
    if (!result.ok())
        return "error: " + std::string(assetErrorText(result.error()));
    return std::string(result.text());
}

TEST(FolderAssets, ReadsOnlyPlainFilesByNamesThatStayInsideTheFolder)
{
    AssetFolder folder;
    FolderAssets assets(folder.root);
    const std::string missing = "error: " + std::string(assetErrorText(AssetError::Missing));
    const std::string unsafe = "error: " + std::string(assetErrorText(AssetError::UnsafeName));
    const std::string unreadable = "error: " + std::string(assetErrorText(AssetError::Unreadable));
    struct Case {
        std::string name;
        std::string whole;
    };
    const Case cases[] = {
        { "hello.txt", "hello" },
        { "sub/inner.txt", "inner" },
        { "empty.txt", "" },
        { "link.txt", "hello" }, // a link to a plain file is followed
        // The folder's own content decides where a link leads; only names are refused.
        { "out-link.txt", "secret" },
        { "", unsafe },
        { "../outside.txt", unsafe },
        { "sub/../hello.txt", unsafe },
        { "..", unsafe },
        { folder.root + "/hello.txt", unsafe }, // it exists, but the name is absolute
        { std::string("hello.txt\0.png", 14), unsafe },
        { "nothing.png", missing },
        { "hello.txt/more", missing },
        { "folder.png", unreadable },
        { "zero.png", unreadable }, // a device: endless, never read
        { "pipe.png", unreadable }, // refused without waiting for a writer
        { "sub", unreadable },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome(assets.read(c.name)), c.whole) << c.name;
        // A prefix read applies the same rule and gives the same errors.
        std::string prefix = c.whole.starts_with("error") ? c.whole : c.whole.substr(0, 3);
        EXPECT_EQ(outcome(assets.readPrefix(c.name, 3)), prefix) << c.name;
    }
}

TEST(FolderAssets, WholeReadsStopAtTheCapAndPrefixReadsAtTheirLength)
{
    AssetFolder folder;
    FolderAssets exact(folder.root, 5);
    EXPECT_EQ(outcome(exact.read("hello.txt")), "hello");
    FolderAssets small(folder.root, 4);
    EXPECT_EQ(small.read("hello.txt").error(), AssetError::TooLarge);
    // A file shorter than the prefix gives all it has; a prefix longer than the cap is cut there.
    EXPECT_EQ(outcome(exact.readPrefix("hello.txt", 33)), "hello");
    EXPECT_EQ(outcome(small.readPrefix("hello.txt", 3)), "hel");
    EXPECT_EQ(outcome(small.readPrefix("hello.txt", 33)), "hell");
    EXPECT_EQ(outcome(small.readPrefix("hello.txt", 0)), "");
    // The folder can move; a name then means the file in the new one.
    exact.setRoot(folder.root + "/sub");
    EXPECT_EQ(outcome(exact.read("inner.txt")), "inner");
}

}
