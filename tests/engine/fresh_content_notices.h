#pragma once
// A fixture for tests that expect a content notice: the notices are said once
// per process, so a test that ran earlier in the same program may already have
// said the text this test waits for.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "engine/content_notice.h"

class FreshContentNotices : public ::testing::Test {
 protected:
  void SetUp() override { ForgetContentNotices(); }
};

// What reading `xml` into a fresh T says on standard error, the document named
// `file` as the content readers name the file they read.
template <typename T>
std::string SaidReading(const std::string& xml, const char* file = "data/actors/a.xml") {
  TiXmlDocument document;
  document.Parse(xml.c_str());
  document.SetValue(file);
  T component;
  ::testing::internal::CaptureStderr();
  component.VReadXml(document.RootElement());
  return ::testing::internal::GetCapturedStderr();
}
