// Zip archives: files go in under their own names and come back byte for byte; unpacking never
// writes outside its folder, stops at its size limit, and reports a broken archive.
#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "core/SimpleZip.h"

namespace {

namespace fs = std::filesystem;
using tamrik::SimpleZip;

// Gives each test a folder with a random number in its name, so runs side by side do not meet.
// MaxUnpackedBytes is static and outlives the test; SetUp saves it and TearDown puts it back, even
// after a failed check.
class SimpleZipTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tamrik-zip-" + std::to_string(std::random_device{}()));
        fs::create_directories(root);
        m_limit = SimpleZip::MaxUnpackedBytes;
    }
    void TearDown() override {
        SimpleZip::MaxUnpackedBytes = m_limit;
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of its statement, so the text is written out before
    // the path is returned.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = root / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // An archive with one entry of any name, written directly.
    std::string RawArchive(const std::string& entry, const std::string& text) {
        const std::string path = (root / "raw.zip").string();
        zipFile z = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
        zip_fileinfo info{};
        // minizip stores the entry name as given, which is how names with .. or a drive letter get
        // into an archive.
        zipOpenNewFileInZip(z, entry.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6);
        zipWriteInFileInZip(z, text.data(), unsigned(text.size()));
        zipCloseFileInZip(z);
        zipClose(z, nullptr);
        return path;
    }
    fs::path root;
    uint64_t m_limit = 0;
};

TEST_F(SimpleZipTest, OneTwoOrThreeFilesComeBackByteForByte) {
    const std::string a = Write("in/a.txt", std::string(5000, 'a') + "end");
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end: 3 control bytes plus 7 characters make 10.
    const std::string b = Write("in/sub/b.bin", std::string("\0\1\2 binary", 10));
    const std::string c = Write("in/c.txt", "");
    struct Case {
        int files;
        int option;
    };
    // The second number is the compression option: 0, 9 and even -7, which is no zlib level, must
    // all succeed.
    for (Case k : {Case{1, 0}, Case{2, 9}, Case{3, -7}}) {
        SCOPED_TRACE(k.files);
        const std::string archive = (root / ("out" + std::to_string(k.files) + ".zip")).string();
        const int r = k.files == 1   ? SimpleZip::compressSingleFile(a, archive, k.option)
                      : k.files == 2 ? SimpleZip::compressTwoFiles(a, b, archive, k.option)
                                     : SimpleZip::compressThreeFiles(a, b, c, archive, k.option);
        ASSERT_EQ(r, SimpleZip::kOk);
        const fs::path to = root / ("unpacked" + std::to_string(k.files));
        ASSERT_EQ(SimpleZip::decompress(archive, to.string()), SimpleZip::kOk);
        EXPECT_EQ(Read(to / "a.txt"), Read(a));
        // b.bin was packed from in/sub but comes out directly in the target: folders are not kept.
        EXPECT_EQ(fs::exists(to / "b.bin"), k.files >= 2) << "each file under its own name";
        if (k.files >= 2) {
            EXPECT_EQ(Read(to / "b.bin"), Read(b));
        }
        EXPECT_EQ(fs::exists(to / "c.txt"), k.files == 3);
    }
    EXPECT_EQ(SimpleZip::compressSingleFile((root / "missing").string(), (root / "x.zip").string(), 5),
              SimpleZip::kCannotReadInput);
}

TEST_F(SimpleZipTest, NoEntryLandsOutsideTheTargetFolder) {
    // Parent steps, absolute paths, drive prefixes and backslashes are all refused, whether or not
    // the running system would read them as part of a path.
    for (const char* name : {"../evil.txt", "a/../../evil.txt", "/tmp/evil.txt", "C:evil.txt", "a\\..\\evil.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SimpleZip::IsSafeEntryName(name));
        const std::string archive = RawArchive(name, "pwned");
        // Two levels deep, so that ../evil.txt would land in root/target, where the check below
        // looks for it.
        const fs::path to = root / "target" / "inner";
        EXPECT_EQ(SimpleZip::decompress(archive, to.string()), SimpleZip::kUnsafeEntryName);
        EXPECT_FALSE(fs::exists(root / "target" / "evil.txt"));
        EXPECT_FALSE(fs::exists(to / "evil.txt"));
        fs::remove(archive);
    }
    EXPECT_TRUE(SimpleZip::IsSafeEntryName("dir/file.txt"));
    // Two dots inside a name are not a parent step; a plain search for .. would wrongly refuse it.
    EXPECT_TRUE(SimpleZip::IsSafeEntryName("a..b.txt"));
}

TEST_F(SimpleZipTest, UnpackingStopsAtTheLimitAndABrokenArchiveIsReported) {
    // One repeated letter packs to far less than 100000 bytes, so the limit below must count
    // unpacked bytes, not the archive's size.
    const std::string big = Write("big.txt", std::string(200000, 'z'));
    const std::string archive = (root / "big.zip").string();
    ASSERT_EQ(SimpleZip::compressSingleFile(big, archive, 9), SimpleZip::kOk);
    SimpleZip::MaxUnpackedBytes = 100000;
    EXPECT_EQ(SimpleZip::decompress(archive, (root / "small").string()), SimpleZip::kTooLarge);
    EXPECT_FALSE(fs::exists(root / "small" / "big.txt")) << "the cut-off file is not left behind";
    // Same archive, higher limit: the earlier failure came from the limit and nothing else.
    SimpleZip::MaxUnpackedBytes = 300000;
    EXPECT_EQ(SimpleZip::decompress(archive, (root / "fits").string()), SimpleZip::kOk);

    const std::string junk = Write("junk.zip", "this is not a zip archive at all");
    EXPECT_EQ(SimpleZip::decompress(junk, (root / "j").string()), SimpleZip::kCannotReadArchive);
    EXPECT_EQ(SimpleZip::decompress((root / "none.zip").string(), (root / "n").string()), SimpleZip::kCannotReadArchive);
}

}  // namespace
