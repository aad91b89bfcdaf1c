/*
 * Tests TLEADImage, a component that loads, transforms and saves JPEG pictures. On failure it
 * raises ELeadImageError and also keeps a result code that LastResult returns. Catch runs one
 * operation against a component and collects both the exception and that kept code, so a test can
 * check the message text, the code and what the component still holds. The suites cover operations
 * on a component with no picture, files that fail to load, the JPEG kinds the loader reads, saving
 * and its failures, ICC profile handling, snapshot sharing, and components on several threads
 * writing the same files as one run after another.
 */
#include "imaging/lead_image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "format_fixtures.h"
#include "imaging/libjpeg.h"
#include "jpeg_fixtures.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace wexbo {
namespace {

using test::At;
using test::MakeJpeg;
using test::Near;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The error an operation raises, with the component's result code afterwards.
struct Raised {
    // Stays empty when the operation raised nothing.
    std::string message;
    // Defaults to success, so a test can tell "nothing raised" apart from a raised error.
    int code = kLeadSuccess;
    int lastResult = kLeadSuccess;
};

// Only ELeadImageError is caught: any other exception leaves Catch and fails the test.
Raised Catch(TLEADImage& image, const std::function<void()>& operation) {
    Raised raised;
    try {
        operation();
    } catch (const ELeadImageError& e) {
        raised.message = e.what();
        raised.code = e.Code();
    }
    // Read after the operation whether it threw or not, so it shows the code the component kept.
    raised.lastResult = image.LastResult();
    return raised;
}

// ---- an empty component ----

struct EmptyCase {
    // The operation name the error message must carry after the component's name.
    const char* operation;
    std::function<void(TLEADImage&)> call;
};

class EmptyComponentTest : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyComponentTest, FailsWithCodeMinusTwoAndNamesTheOperation) {
    // The fresh directory is checked to be still empty at the end of the test.
    TempDir dir;
    // The name given to the constructor leads every error message, followed by a space and a
    // newline.
    TLEADImage image("ThumbImage");
    const Raised raised = Catch(image, [&] { GetParam().call(image); });
    // The named constant and the raw value -2 are both checked, so the two must stay equal.
    EXPECT_EQ(raised.code, kLeadNoPicture);
    EXPECT_EQ(raised.lastResult, -2);
    // For an empty component the message is "<name> \n<operation>: Image not allocated.", with no
    // "Error code:" line as load errors have.
    EXPECT_EQ(raised.message, std::string("ThumbImage \n") + GetParam().operation + ": Image not allocated.");
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// The last argument names each instance after its operation, so a failure reads as, for example,
// Operations/EmptyComponentTest.FailsWithCodeMinusTwoAndNamesTheOperation/Rotate.
INSTANTIATE_TEST_SUITE_P(
    Operations, EmptyComponentTest,
    ::testing::Values(EmptyCase{"Save",
                                [](TLEADImage& i) { i.Save("/tmp/wexbo-never-written.jpg", 23, 24, 4, 0); }},
                      EmptyCase{"Size", [](TLEADImage& i) { i.Size(10, 10, 4); }},
                      EmptyCase{"Rotate", [](TLEADImage& i) { i.Rotate(9000, 1, kLeadWhite); }},
                      EmptyCase{"Flip", [](TLEADImage& i) { i.Flip(); }},
                      EmptyCase{"Reverse", [](TLEADImage& i) { i.Reverse(); }},
                      EmptyCase{"Fill", [](TLEADImage& i) { i.Fill(0); }},
                      EmptyCase{"SetRgnRect", [](TLEADImage& i) { i.SetRgnRect(0, 0, 1, 1, 1); }},
                      EmptyCase{"DrawShape", [](TLEADImage& i) { i.DrawShape(2000); }}),
    [](const auto& info) { return std::string(info.param.operation); });

// Known codes map to fixed text, and any code outside the table, negative or positive, becomes
// "Undefined Error: " followed by the number.
TEST(LeadErrorTextTest, OwnTableAndUndefinedCodes) {
    EXPECT_EQ(LeadErrorText(kLeadFileNotFound), "File not found");
    EXPECT_EQ(LeadErrorText(-2), "No picture loaded");
    EXPECT_EQ(LeadErrorText(-999), "Undefined Error: -999");
    EXPECT_EQ(LeadErrorText(77), "Undefined Error: 77");
}

// ---- files that cannot be loaded ----

struct BadFileCase {
    const char* name;
    // Receives a valid baseline JPEG, so the corrupt cases are cut from or altered in real data.
    std::function<std::string(const std::string& goodJpeg)> content;  // written to the file
    // Expected both as the raised code and as the code LastResult keeps.
    int code;
};

class BadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFileTest, RaisesTheLoadErrorAndLeavesTheComponentEmpty) {
    TempDir dir;
    // The 320 x 240 photo-like baseline file that the damaged cases are derived from.
    const std::string good = MakeJpeg(test::PhotoLike(320, 240), test::JpegKind::Baseline);
    const std::string file = dir / "picture.jpg";
    WriteFile(file, GetParam().content(good));
    // A component built without a name, whose messages start with "LEADImage1".
    TLEADImage image;
    image.SetPicture(test::Solid(8, 8, test::kRed));  // an earlier picture must not survive
    const Raised raised = Catch(image, [&] { image.Load(file, 0, 1, -1); });
    EXPECT_EQ(raised.code, GetParam().code);
    // The failed load leaves its code in LastResult as well as in the exception.
    EXPECT_EQ(raised.lastResult, GetParam().code);
    // The load error message is the name, a space, a newline, "Error code: N", a newline, then
    // "Load: " with the code's text and a trailing space.
    EXPECT_EQ(raised.message, "LEADImage1 \nError code: " + std::to_string(GetParam().code) +
                                  "\nLoad: " + LeadErrorText(GetParam().code) + " ");
    // A failed load clears the component, so the red picture set before it does not survive.
    EXPECT_FALSE(image.HasPicture());
    // Saving afterwards raises kLeadNoPicture, which proves no stale picture is left to write.
    EXPECT_EQ(Catch(image, [&] { image.Save(dir / "out.jpg"); }).code, kLeadNoPicture);
}

// An empty file and text that is not a JPEG give kLeadUnknownFormat. Anything that begins as a
// real JPEG but is cut short or damaged gives kLeadCorruptFile.
INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFileCase{"Empty", [](const std::string&) { return std::string(); }, kLeadUnknownFormat},
        BadFileCase{"Text", [](const std::string&) { return std::string("GIF89a not a jpeg at all"); },
                    kLeadUnknownFormat},
        BadFileCase{"HeaderOnly", [](const std::string& g) { return g.substr(0, 200); }, kLeadCorruptFile},
        BadFileCase{"TruncatedHalf", [](const std::string& g) { return g.substr(0, g.size() / 2); },
                    kLeadCorruptFile},
        BadFileCase{"NoEndMarker", [](const std::string& g) { return g.substr(0, g.size() - 2); },
                    kLeadCorruptFile},
        BadFileCase{"GarbageInHeader",
                    [](const std::string& g) {
                        std::string bad = g;
                        // Overwrites the 100 bytes at offsets 20 through 119 with values that
                        // depend on their position, so the file still starts as a JPEG but its
                        // early segments are garbage.
                        for (std::size_t i = 20; i < 120; ++i) bad[i] = static_cast<char>(0xFF - i);
                        return bad;
                    },
                    kLeadCorruptFile}),
    [](const auto& info) { return std::string(info.param.name); });

// A missing file and a file in a missing folder both give kLeadFileNotFound. A directory that
// exists under a .jpg name cannot be read as a file and gives kLeadFileRead.
TEST(LoadTest, MissingFileAndFolderGiveFileErrors) {
    TempDir dir;
    TLEADImage image;
    EXPECT_EQ(Catch(image, [&] { image.Load(dir / "missing.jpg"); }).code, kLeadFileNotFound);
    EXPECT_EQ(Catch(image, [&] { image.Load(dir / "missing/deeper.jpg"); }).code, kLeadFileNotFound);
    fs::create_directory(dir / "folder.jpg");
    EXPECT_EQ(Catch(image, [&] { image.Load(dir / "folder.jpg"); }).code, kLeadFileRead);
}

// 64 bytes of 0xFF from the middle of the file must raise kLeadCorruptFile instead of yielding a
// partly decoded picture.
TEST(LoadTest, DamagedEntropyDataIsAnErrorNotAGreyPicture) {
    TempDir dir;
    std::string bytes = MakeJpeg(test::PhotoLike(256, 256), test::JpegKind::Baseline);
    // Overwrite the middle of the entropy-coded data with marker bytes.
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64; ++i) bytes[i] = static_cast<char>(0xFF);
    WriteFile(dir / "bad.jpg", bytes);
    TLEADImage image;
    EXPECT_EQ(Catch(image, [&] { image.Load(dir / "bad.jpg"); }).code, kLeadCorruptFile);
}

TEST(LoadTest, SkipsLongRunsOfUnusedMarkersAcrossReadBlocks) {
    TempDir dir;
    const std::string jpeg =
        MakeJpeg(test::Quadrants(64, 48, test::kRed, test::kGreen, test::kBlue, test::kWhite));
    // Seven 60000-byte APP13 segments (as photo editors write): 420 kB the loader skips unread. They
    // are full of end markers, so a skip that lands inside one ends the picture.
    std::string segments;
    for (int i = 0; i < 7; ++i) {
        // The length counts its own two bytes, leaving 59998 bytes of payload, which is exactly
        // 29999 FF D9 pairs.
        constexpr int length = 60000;
        segments += "\xFF\xED";
        // The length is written big-endian: 60000 is 0xEA60, so 0xEA goes first and 0x60 second.
        segments += static_cast<char>(length >> 8);
        segments += static_cast<char>(length & 0xFF);
        for (int k = 0; k < (length - 2) / 2; ++k) segments += "\xFF\xD9";
    }
    // The segments go right after the two-byte start marker, ahead of every original segment: 7 x
    // (2 + 60000) = 420014 bytes to skip.
    WriteFile(dir / "p.jpg", jpeg.substr(0, 2) + segments + jpeg.substr(2));
    TLEADImage image;
    image.Load(dir / "p.jpg");
    // The right width, and white in the bottom-right quadrant, show that the real picture after
    // the segments was decoded.
    EXPECT_EQ(image.Width(), 64);
    EXPECT_PRED3(Near, At(*image.Snapshot(), 60, 44), test::kWhite, 24);
}

// ---- the kinds of JPEG the loader reads ----

struct KindCase {
    const char* name;
    test::JpegKind kind;
};

class JpegKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(JpegKindTest, LoadsAsRgbWithTheRightColours) {
    TempDir dir;
    // A greyscale JPEG cannot hold green or blue, so the grey case uses two grey levels for those
    // quadrants.
    const bool grey = GetParam().kind == test::JpegKind::Grey;
    const Rgb tr = grey ? Rgb{200, 200, 200} : test::kGreen;
    const Rgb bl = grey ? Rgb{60, 60, 60} : test::kBlue;
    WriteFile(dir / "p.jpg",
              MakeJpeg(test::Quadrants(64, 48, test::kWhite, tr, bl, test::kBlack), GetParam().kind));
    TLEADImage image;
    image.Load(dir / "p.jpg");
    // Each quadrant is sampled away from the borders with a tolerance of 24 per channel to allow
    // for lossy coding.
    EXPECT_EQ(image.LastResult(), kLeadSuccess);
    ASSERT_EQ(image.Width(), 64);
    ASSERT_EQ(image.Height(), 48);
    const auto pic = image.Snapshot();
    EXPECT_PRED3(Near, At(*pic, 8, 8), test::kWhite, 24);
    EXPECT_PRED3(Near, At(*pic, 56, 8), tr, 24);
    EXPECT_PRED3(Near, At(*pic, 8, 40), bl, 24);
    EXPECT_PRED3(Near, At(*pic, 56, 40), test::kBlack, 24);
}

// Adobe CMYK and YCCK files must also come back as RGB with the same quadrant colours.
INSTANTIATE_TEST_SUITE_P(Kinds, JpegKindTest,
                         ::testing::Values(KindCase{"Baseline", test::JpegKind::Baseline},
                                           KindCase{"Progressive", test::JpegKind::Progressive},
                                           KindCase{"Greyscale", test::JpegKind::Grey},
                                           KindCase{"AdobeCmyk", test::JpegKind::AdobeCmyk},
                                           KindCase{"AdobeYcck", test::JpegKind::AdobeYcck}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- saving ----

// Sampling factors of the first component and the first luminance quantiser of a JPEG file.
struct JpegHeader {
    // The component count, the sampling factors of component 0, and the first value of
    // quantisation table 0 (-1 when there is no such table).
    int components, hSamp, vSamp, firstQuant;
    // True when libjpeg kept any APP1 marker from the header.
    bool hasExif;
};

// Parses only the header of an in-memory JPEG with libjpeg; no pixels are decoded.
JpegHeader ReadHeader(const std::string& bytes) {
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr err{};
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Must come before jpeg_read_header so that APP1 markers are kept in marker_list; without it
    // hasExif could never be true.
    jpeg_save_markers(&cinfo, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&cinfo, TRUE);
    JpegHeader h{cinfo.num_components, cinfo.comp_info[0].h_samp_factor, cinfo.comp_info[0].v_samp_factor,
                 cinfo.quant_tbl_ptrs[0] ? cinfo.quant_tbl_ptrs[0]->quantval[0] : -1,
                 cinfo.marker_list != nullptr};
    jpeg_destroy_decompress(&cinfo);
    return h;
}

TEST(SaveTest, WritesA422JpegAtQuality95ThatLoadsBack) {
    TempDir dir;
    TLEADImage image;
    image.SetPicture(test::Quadrants(40, 30, test::kRed, test::kGreen, test::kBlue, test::kWhite));
    // Format 23 with depth 24 writes colour JPEG. Other tests here show format 5 and depth 16
    // rejected, and depth 8 written as greyscale.
    image.Save(dir / "out.jpg", 23, 24, 4, 0);
    EXPECT_EQ(image.LastResult(), kLeadSuccess);
    const JpegHeader h = ReadHeader(ReadFile(dir / "out.jpg"));
    EXPECT_EQ(h.components, 3);
    // Luminance sampled 2 x 1 means chroma is halved horizontally only, which is 4:2:2.
    EXPECT_EQ(h.hSamp, 2);
    EXPECT_EQ(h.vSamp, 1);
    // libjpeg's scale at quality 95 is 200 - 2 x 95 = 10 %, and (16 x 10 + 50) / 100 = 2 after
    // integer rounding.
    EXPECT_EQ(h.firstQuant, 2);  // luminance DC quantiser of quality 95 (16 × 10 %)
    TLEADImage back;
    back.Load(dir / "out.jpg");
    EXPECT_EQ(back.Width(), 40);
    EXPECT_EQ(back.Height(), 30);
    // The points (5, 5) and (35, 25) lie well inside the red and white quadrants of the 40 x 30
    // picture.
    EXPECT_PRED3(Near, At(*back.Snapshot(), 5, 5), test::kRed, 24);
    EXPECT_PRED3(Near, At(*back.Snapshot(), 35, 25), test::kWhite, 24);
}

TEST(SaveTest, ReplacesAnExistingFileWithoutLeavingTemporaryFiles) {
    TempDir dir;
    WriteFile(dir / "p.jpg", "old content");
    TLEADImage image;
    image.SetPicture(test::Solid(16, 16, test::kBlue));
    image.Save(dir / "p.jpg");
    // The old text content has been replaced by a readable three-component JPEG.
    EXPECT_EQ(ReadHeader(ReadFile(dir / "p.jpg")).components, 3);
    int entries = 0;
    // Any temporary file left beside the target would raise the count above one.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(SaveTest, AFileWhereTheFolderShouldBeFailsAndKeepsThePicture) {
    TempDir dir;
    // A plain file named album stands where the target's folder would be, so the save cannot
    // create its file.
    WriteFile(dir / "album", "a file, not a folder");
    TLEADImage image("Preview");
    image.SetPicture(test::Solid(16, 16, test::kBlue));
    const Raised raised = Catch(image, [&] { image.Save(dir / "album/p.jpg", 23, 24, 4, 0); });
    EXPECT_EQ(raised.code, kLeadFileWrite);
    EXPECT_EQ(raised.lastResult, kLeadFileWrite);
    // The save error message has the same shape as a load error: name, code line, then "Save: "
    // with the text and a trailing space.
    EXPECT_EQ(raised.message, "Preview \nError code: -6\nSave: The file cannot be written ");
    // The failed save keeps the picture and leaves the blocking file untouched.
    EXPECT_TRUE(image.HasPicture());
    EXPECT_EQ(ReadFile(dir / "album"), "a file, not a folder");
}

TEST(SaveTest, OnlyJpegFormatAndDepthsAreOffered) {
    TempDir dir;
    TLEADImage image;
    image.SetPicture(test::Solid(8, 8, test::kBlue));
    // Format 5 and depth 16 are both refused with kLeadUnsupportedFormat, while depth 8 writes a
    // single-component greyscale JPEG.
    EXPECT_EQ(Catch(image, [&] { image.Save(dir / "p.png", 5, 24, 4, 0); }).code, kLeadUnsupportedFormat);
    EXPECT_EQ(Catch(image, [&] { image.Save(dir / "p.jpg", 23, 16, 4, 0); }).code, kLeadUnsupportedFormat);
    image.Save(dir / "grey.jpg", 23, 8, 4, 0);
    EXPECT_EQ(ReadHeader(ReadFile(dir / "grey.jpg")).components, 1);
}

// An ICC profile of `size` bytes whose header names the colour space (bytes 16 to 19).
std::string Profile(std::size_t size, const char* colourSpace) {
    // Filled with i x 7 + 3 so the content is not uniform. size must be at least 20 so that
    // offsets 16 to 19 exist.
    std::string profile(size, '\0');
    for (std::size_t i = 0; i < profile.size(); ++i) profile[i] = static_cast<char>(i * 7 + 3);
    // replace inserts the whole C string, so the profile keeps its size only when colourSpace has
    // exactly four characters, as "CMYK" does.
    profile.replace(16, 4, colourSpace);
    return profile;
}

TEST(IccProfileTest, KeptOnLoadAndWrittenByEverySaveEvenWhenLarge) {
    TempDir dir;
    // In JPEG each APP2 marker carries at most 65519 profile bytes (65535 less the 2 length bytes
    // and the 14-byte ICC header), so 150000 bytes need ceil(2.29) = 3 markers.
    const std::string profile = test::PaddedProfile(test::SrgbProfile(), 150000);  // three APP2 markers
    TLEADImage image;
    image.SetPicture(test::PhotoLike(64, 48), profile);
    image.Save(dir / "a.jpg");
    TLEADImage loaded;
    loaded.Load(dir / "a.jpg");
    EXPECT_EQ(loaded.IccProfile(), profile);
    // Rotating and resizing must not drop the profile before the next save.
    loaded.Rotate(9000);
    loaded.Size(20, 30);
    loaded.Save(dir / "b.jpg");
    TLEADImage again;
    // The LoadForSize path must keep the profile just as Load does.
    again.LoadForSize(dir / "b.jpg", 0, 10);
    EXPECT_EQ(again.IccProfile(), profile);
    // A picture without a profile gets none.
    again.SetPicture(test::Solid(8, 8, test::kRed));
    again.Save(dir / "c.jpg");
    loaded.Load(dir / "c.jpg");
    EXPECT_EQ(loaded.IccProfile(), "");
}

TEST(IccProfileTest, AProfileForAnotherColourSpaceIsDroppedWithTheConversionToRgb) {
    TempDir dir;
    // A profile for CMYK, as CMYK files carry: the loaded picture is RGB, the profile would lie about it.
    TLEADImage writer;
    writer.SetPicture(test::PhotoLike(32, 24), Profile(600, "CMYK"));
    writer.Save(dir / "cmyk_profile.jpg");
    TLEADImage image;
    image.Load(dir / "cmyk_profile.jpg");
    // The CMYK profile is gone after loading, and the saved file contains no ICC_PROFILE signature
    // at all.
    EXPECT_EQ(image.IccProfile(), "");
    image.Save(dir / "out.jpg");
    EXPECT_EQ(ReadFile(dir / "out.jpg").find("ICC_PROFILE"), std::string::npos);
}

// Snapshot hands out a pixel buffer that later edits to the component do not write into.
TEST(SnapshotTest, StaysUnchangedWhileTheComponentWorksOn) {
    TLEADImage image;
    image.SetPicture(test::Quadrants(20, 10, test::kRed, test::kBlue, test::kRed, test::kBlue));
    const auto before = image.Snapshot();
    const std::uint8_t* pixels = before->Data();
    image.Reverse();
    image.Fill(0x00FF00);  // green
    // The same data pointer shows the buffer was neither reallocated nor edited in place.
    EXPECT_EQ(before->Data(), pixels);
    EXPECT_EQ(At(*before, 0, 0), test::kRed);
    EXPECT_EQ(At(*image.Snapshot(), 0, 0), test::kGreen);
    // Rows are padded to a multiple of 4 bytes and are at least 20 x 3 = 60 bytes long.
    EXPECT_EQ(before->Stride() % 4, 0u);
    EXPECT_GE(before->Stride(), 60u);
}

TEST(SnapshotTest, TakenUpAgainItIsSharedUntilTheFirstChange) {
    TLEADImage image;
    image.SetPicture(test::Quadrants(20, 10, test::kRed, test::kBlue, test::kRed, test::kBlue));
    const auto start = image.Snapshot();
    image.Size(4, 2, kLeadSizeBicubic);
    // Setting the taken snapshot back makes the component share that buffer; the profile passed
    // along is kept.
    image.SetPicture(start, "profile");
    EXPECT_EQ(image.Snapshot(), start);  // no copy
    EXPECT_EQ(image.IccProfile(), "profile");
    image.Size(20, 10, kLeadSizeBicubic);  // the size it has: nothing to do
    EXPECT_EQ(image.Snapshot(), start);
    // The first real change copies the buffer, so start still shows red while the component shows
    // green.
    image.Fill(0x00FF00);
    EXPECT_EQ(At(*start, 0, 0), test::kRed);
    EXPECT_EQ(At(*image.Snapshot(), 0, 0), test::kGreen);
}

TEST(ThreadTest, ComponentsOnSeveralThreadsGiveTheSameFilesAsOneAfterAnother) {
    TempDir dir;
    constexpr int kPictures = 6;
    for (int i = 0; i < kPictures; ++i)
        WriteFile(dir / ("in" + std::to_string(i) + ".jpg"),
                  MakeJpeg(test::PhotoLike(300 + 40 * i, 200 + 10 * i),
                           i % 2 ? test::JpegKind::Progressive : test::JpegKind::Baseline));
    // Each call builds its own component and runs the same load, resize, rotate, frame and save
    // steps.
    auto work = [&](int i, const std::string& prefix) {
        TLEADImage image;
        image.LoadForSize(dir / ("in" + std::to_string(i) + ".jpg"), 0, 90);
        image.Size(120, 90);
        image.Rotate(27000);
        image.FramePicture(4, 0x102030, 0xFFFFFF);
        image.Save(dir / (prefix + std::to_string(i) + ".jpg"));
    };
    // The sequential files are written first and serve as the reference for the six parallel runs.
    for (int i = 0; i < kPictures; ++i) work(i, "seq");
    std::vector<std::thread> threads;
    for (int i = 0; i < kPictures; ++i) threads.emplace_back(work, i, "par");
    for (auto& t : threads) t.join();
    for (int i = 0; i < kPictures; ++i) {
        const std::string seq = ReadFile(dir / ("seq" + std::to_string(i) + ".jpg"));
        EXPECT_FALSE(seq.empty());
        // Byte-for-byte equality shows that running in parallel does not change what is decoded or
        // encoded; the index names the picture on failure.
        EXPECT_EQ(seq, ReadFile(dir / ("par" + std::to_string(i) + ".jpg"))) << i;
    }
}

}  // namespace
}  // namespace wexbo
