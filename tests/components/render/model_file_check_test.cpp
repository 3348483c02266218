// What may go to the model importer: regular files of a model's size, and for
// Wavefront models only material files that name a material before anything else.
#include "components/render/model_file_check.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/components/component_test_support.h"

namespace {

constexpr const char* kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

TEST(ModelFileCheckTest, MaterialFileMustNameAMaterialBeforeAnyStatement) {
  struct Case {
    std::string text;
    bool starts;
  };
  const Case cases[] = {
      {"", true},
      {"# only a comment\n\n", false},
      {"#  ", false},
      {"\n\n\n\n", false},
      {"newmtl a\nKd 1 1 1\nmap_Kd a.png\n", true},
      {"# comment\r\n  \tnewmtl a\r\nmap_Kd a.png\r\n", true},
      {"newmtl\ta\n", true},
      {"map_Kd a.png\nnewmtl a\n", false},
      {"Kd 1 1 1\nnewmtl a\n", false},
      {"bump b.png\n", false},
      {"newmtl\nmap_Kd a.png\n", false},          // no name: the importer may make no material
      {"newmtlx a\nmap_Kd a.png\n", false},       // not the statement, however the importer reads it
      {std::string("#\0map_Kd a.png\n", 15), false},  // a NUL ends the comment's line for the importer
      {"# c\fmap_Kd a.png\n", false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ModelFileCheck::MaterialFileStartsWithMaterial(test.text), test.starts) << test.text;
  }
}

TEST(ModelFileCheckTest, EveryCornerMustNameAVertexTheImporterKeeps) {
  struct Case {
    std::string text;
    bool inRange;
  };
  const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n";
  const Case cases[] = {
      {square + "f 1 2 3\nf 1/1/1 3/1/1 4/1/1\nf 1//1 2//1 3//1\n", true},
      {square + "f -4 -3 -2\nl 1 2\np 4\n", true},
      {"f 1 2 3\nv 0 0 0\nv 1 0 0\nv 0 1 0\n", true},  // a positive index may name a later vertex
      {"v 0 0 0 1\nv +1 0 0\nv 0 1.5e0 .5\nf 1 2 3\n", true},
      {square + "f 1 2 5\n", false},
      {square + "f 0 1 2\n", false},
      {square + "l 1 9\n", false},
      {"f -1 -2 -3\nv 0 0 0\nv 1 0 0\nv 0 1 0\n", false},  // a negative one only an earlier vertex
      {square + "f 1 2 3x\n", false},
      {square + "f 1 2 99999999999999999999\n", false},
      // A vertex with an unreadable coordinate (the importer drops it) or with
      // fewer than three is not counted.
      {"v 0 0 0\nv 1 0 0\nv 0 1 \x9d\nf 1 2 3\n", false},
      {"v 0 0 0\nv 1 0 0\nv 0 1\nf 1 2 3\n", false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ModelFileCheck::FaceIndicesInRange(test.text), test.inRange) << test.text;
  }
}

TEST(ModelFileCheckTest, WavefrontModelIsCheckedWithEveryMaterialFileTheImporterMayOpen) {
  component_test::TestFolder folder;
  const std::string broken = "map_Kd a.png\n";
  const std::string good = "newmtl a\nmap_Kd a.png\n";
  std::string why;

  // Named by "mtllib", with one blank or several before the name.
  folder.Write("named.mtl", broken);
  EXPECT_FALSE(ModelFileCheck::Acceptable(folder.Write("a.obj", std::string("mtllib named.mtl\n") + kTriangle), &why));
  EXPECT_NE(why.find("named.mtl"), std::string::npos) << why;
  EXPECT_FALSE(ModelFileCheck::Acceptable(folder.Write("b.obj", std::string("mtllib  \tnamed.mtl\n") + kTriangle)));
  EXPECT_FALSE(ModelFileCheck::Acceptable(folder.Write("c.OBJ", std::string("mtllib named.mtl  \r\n") + kTriangle)));
  // The fallback the importer opens when the named file is missing: the model's own name.
  folder.Write("d.mtl", broken);
  EXPECT_FALSE(ModelFileCheck::Acceptable(folder.Write("d.obj", std::string("mtllib gone.mtl\n") + kTriangle)));
  EXPECT_FALSE(ModelFileCheck::Acceptable(folder.Write("d.obj", kTriangle)));

  folder.Write("fine.mtl", good);
  EXPECT_TRUE(ModelFileCheck::Acceptable(folder.Write("e.obj", std::string("mtllib fine.mtl\n") + kTriangle), &why))
      << why;
  EXPECT_TRUE(ModelFileCheck::Acceptable(folder.Write("f.obj", std::string("mtllib gone.mtl\n") + kTriangle)));
  // Only Wavefront models name material files.
  EXPECT_TRUE(ModelFileCheck::Acceptable(folder.Write("g.ply", std::string("mtllib named.mtl\n") + kTriangle)));
}

// The model's own material library is named by "mtllib" too, as the game's
// models name it: the check reads it once, not once for every way it is named.
TEST(ModelFileCheckTest, AMaterialFileNamedSeveralWaysIsReadOnce) {
  component_test::TestFolder folder;
  folder.Write("own.mtl", "newmtl a\nKd 1 0 0\n");
  const std::string model = folder.Write("own.obj", std::string("mtllib own.mtl \nmtllib own.mtl\n") + kTriangle);
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  // Each close between two opens keeps inotify from folding them into one event.
  ASSERT_GE(inotify_add_watch(watch, std::filesystem::path(model).parent_path().c_str(), IN_OPEN | IN_CLOSE), 0);
  std::string why;
  EXPECT_TRUE(ModelFileCheck::Acceptable(model, &why)) << why;
  std::array<char, 4096> events{};
  const ssize_t size = read(watch, events.data(), events.size());
  close(watch);
  int materialOpens = 0;
  for (ssize_t at = 0; at < size;) {
    inotify_event event;
    std::memcpy(&event, events.data() + at, sizeof(event));
    const bool opened = (event.mask & IN_OPEN) != 0;
    if (opened && event.len > 0 && std::string(events.data() + at + sizeof(event)) == "own.mtl") ++materialOpens;
    at += static_cast<ssize_t>(sizeof(event) + event.len);
  }
  EXPECT_EQ(materialOpens, 1);
}

TEST(ModelFileCheckTest, RefusesWhatCannotBeAModelFile) {
  component_test::TestFolder folder;
  std::string why;
  EXPECT_FALSE(ModelFileCheck::Acceptable(folder.Path("missing.obj"), &why));
  EXPECT_EQ(why, "no such file");
  std::filesystem::create_directories(folder.Path("folder.obj"));
  EXPECT_FALSE(ModelFileCheck::Acceptable(folder.Path("folder.obj"), &why));
  EXPECT_EQ(why, "not a regular file");
  EXPECT_FALSE(ModelFileCheck::Acceptable("/dev/zero", &why));
  EXPECT_EQ(why, "not a regular file");
  // A material file in a folder's place refuses the model too.
  std::filesystem::create_directories(folder.Path("dir.mtl"));
  EXPECT_FALSE(ModelFileCheck::Acceptable(folder.Write("m.obj", std::string("mtllib dir.mtl\n") + kTriangle), &why));
  EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;

  const std::string large = folder.Path("large.obj");
  { std::ofstream(large, std::ios::binary) << kTriangle; }
  std::filesystem::resize_file(large, ModelFileCheck::kMaxBytes + 1);
  EXPECT_FALSE(ModelFileCheck::Acceptable(large, &why));
  EXPECT_EQ(why, "larger than 4 MiB, the most a model may be");
}

TEST(ModelFileCheckTest, RefusesAFaceOfTooManyCornersAndAMaterialLibraryNamedAsAFolder) {
  component_test::TestFolder folder;
  std::string why;
  const auto polygon = [](int corners) {
    std::string text;
    for (int i = 0; i < corners; ++i) text += "v " + std::to_string(i) + " " + std::to_string(i % 7) + " 0\n";
    text += "f";
    for (int i = 1; i <= corners; ++i) text += " " + std::to_string(i);
    return text + "\n";
  };
  EXPECT_EQ(ModelFileCheck::MostFaceCorners(polygon(300)), 300);
  EXPECT_EQ(ModelFileCheck::MostFaceCorners(std::string(kTriangle) + "l 1 2\np 3\n"), 3);
  EXPECT_TRUE(ModelFileCheck::Acceptable(folder.Write("most.obj", polygon(ModelFileCheck::kMaxFaceCorners)), &why))
      << why;
  EXPECT_FALSE(
      ModelFileCheck::Acceptable(folder.Write("more.obj", polygon(ModelFileCheck::kMaxFaceCorners + 1)), &why));
  EXPECT_EQ(why, "a face has 257 corners, more than 256");

  for (const char* name : {"crate.mt/", "crate.mt/  ", "sub\\"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(
        ModelFileCheck::Acceptable(folder.Write("slash.obj", "mtllib " + std::string(name) + "\n" + kTriangle), &why));
    EXPECT_NE(why.find("names a folder"), std::string::npos) << why;
  }
}

TEST(ModelFileCheckTest, SaysWhatItLetsThroughThatWillNotDrawAsWritten) {
  struct Case {
    std::string text;
    std::string doubt;  // part of the one doubt; empty for none
  };
  const std::string square = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\n";
  const Case cases[] = {
      {square + "f 1/1 2/2 3/1\nf 1/-1 3/-2 4/1\n", ""},
      {square + "f 1//1 2//1 3//1\n", ""},
      {"v 0 nan 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", "not a finite number (line 1)"},
      {"v 0 0 0\nv 1 0 0\nv 0 1 -inf\nf 1 2 3\n", "not a finite number (line 3)"},
      {square + "f 1/1 2/3 3/1\n", "texture coordinate 3 of 2 (line 7)"},
      {square + "f 1/0 2/1 3/1\n", "texture coordinate 0 of 2"},
      {"vt 0 0\nf 1/-2 2/1 3/1\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 1 1\n", "texture coordinate -2 of 2 (line 2)"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text);
    const std::vector<std::string> doubts = ModelFileCheck::Doubts(test.text);
    if (test.doubt.empty()) {
      EXPECT_TRUE(doubts.empty()) << doubts.front();
    } else {
      ASSERT_EQ(doubts.size(), 1u);
      EXPECT_NE(doubts[0].find(test.doubt), std::string::npos) << doubts[0];
    }
  }
  // Acceptable passes them on with the file let through.
  component_test::TestFolder folder;
  std::vector<std::string> notes;
  EXPECT_TRUE(ModelFileCheck::Acceptable(folder.Write("nan.obj", cases[2].text), nullptr, &notes));
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("not a finite number"), std::string::npos);
}

// A material library that is not there lets the model through, said with what
// the importer draws instead: the model's own library, or no material at all.
TEST(ModelFileCheckTest, SaysAMaterialLibraryThatIsNotThereAndWhatIsReadInstead) {
  component_test::TestFolder folder;
  folder.Write("present.mtl", "newmtl a\nKd 1 0 0\n");
  folder.Write("own.mtl", "newmtl b\nKd 0 1 0\n");
  struct Case {
    const char* model;
    std::string text;
    std::vector<std::string> notes;
  };
  const std::string withoutMaterials = " is not there: the model is drawn without its materials";
  const Case cases[] = {
      {"plain.obj", kTriangle, {}},
      {"named.obj", std::string("mtllib present.mtl\n") + kTriangle, {}},
      {"blanks.obj", std::string("mtllib present.mtl  \n") + kTriangle, {}},
      {"gone.obj", std::string("mtllib gone.mtl\n") + kTriangle, {"material library \"gone.mtl\"" + withoutMaterials}},
      {"twice.obj", std::string("mtllib gone.mtl\nmtllib gone.mtl \n") + kTriangle,
       {"material library \"gone.mtl\"" + withoutMaterials}},
      {"two.obj", std::string("mtllib one.mtl\nmtllib present.mtl\nmtllib other.mtl\n") + kTriangle,
       {"material library \"one.mtl\"" + withoutMaterials, "material library \"other.mtl\"" + withoutMaterials}},
      {"own.obj", std::string("mtllib gone.mtl\n") + kTriangle,
       {"material library \"gone.mtl\" is not there: the materials of \"" + folder.Path("own.mtl") +
        "\" are used instead"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.model);
    std::string why;
    std::vector<std::string> notes;
    EXPECT_TRUE(ModelFileCheck::Acceptable(folder.Write(test.model, test.text), &why, &notes)) << why;
    EXPECT_EQ(notes, test.notes);
  }
}

}  // namespace
