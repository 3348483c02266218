#pragma once
// The fixture of every test that expects a content notice, or an error report
// that is said once per run as the notices are: each is said once per process,
// so a test that ran earlier in the same program (or the same test on an
// earlier repeat) may already have said the text this test waits for. A
// fixture that needs another base names it: FreshContentNotices<GpuTest>.
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

#include "engine/content_notice.h"

template <typename Fixture = ::testing::Test>
class FreshContentNotices : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    ForgetContentNotices();
  }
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
