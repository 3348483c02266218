#pragma once
// What the program says about content it reads and goes on without: a line on
// standard error for whoever wrote the content, naming the file and what was
// dropped, replaced or bounded. The same text is said once per run, however
// often the file is met (a texture that 27 actors use is named once).
#include <string>

void ContentNotice(const std::string& message);
// True the first time `message` is met in this run, for notices that go out
// through another path (the engine's error report) but only once as well.
bool FirstContentNotice(const std::string& message);
// Every notice may be said again: for a run that starts over with the same
// content, such as each test of a program that reads the same broken file.
void ForgetContentNotices();
