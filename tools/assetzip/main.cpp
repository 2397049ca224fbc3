// Packs an asset folder into a zip archive laid out as in an app package: every file under
// "assets/", in name order, pictures stored and the rest deflated, as Android's packaging does.
// The entries carry a fixed time, so the same folder always gives the same archive.
//   usage: letterhunt_assetzip FOLDER ARCHIVE.zip
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>
#include <zip.h>

namespace fs = std::filesystem;

namespace {

// 2000-01-01, a time every zip reader can hold.
constexpr std::time_t fixedTime = 946684800;

int fail(const std::string& what)
{
    std::fprintf(stderr, "letterhunt_assetzip: %s\n", what.c_str());
    return 1;
}

}

int main(int argc, char** argv)
{
    if (argc != 3)
        return fail("usage: letterhunt_assetzip FOLDER ARCHIVE.zip");
    fs::path folder = argv[1];
    std::string out = argv[2];
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file())
            files.push_back(fs::relative(it->path(), folder));
    if (ec)
        return fail("cannot list " + folder.string() + " (" + ec.message() + ")");
    std::sort(files.begin(), files.end());

    // Written beside the target and moved over it, so that a failed run leaves no half archive.
    std::string partial = out + ".partial";
    int code = 0;
    zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return fail("cannot create " + partial);
    for (const fs::path& file : files) {
        std::string source = (folder / file).string();
        std::string name = "assets/" + file.generic_string();
        zip_source_t* bytes = zip_source_file(archive, source.c_str(), 0, -1);
        zip_int64_t index = bytes ? zip_file_add(archive, name.c_str(), bytes, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (bytes)
                zip_source_free(bytes);
            std::string problem = zip_strerror(archive);
            zip_discard(archive);
            return fail("cannot add " + source + " (" + problem + ")");
        }
        bool picture = file.extension() == ".png";
        zip_set_file_compression(archive, std::uint64_t(index), picture ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
        zip_file_set_mtime(archive, std::uint64_t(index), fixedTime, 0);
    }
    if (zip_close(archive) != 0) {
        std::string problem = zip_strerror(archive);
        zip_discard(archive);
        return fail("cannot write " + partial + " (" + problem + ")");
    }
    fs::rename(partial, out, ec);
    if (ec)
        return fail("cannot move " + partial + " to " + out + " (" + ec.message() + ")");
    return 0;
}
