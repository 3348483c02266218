#pragma once
// What the program says about content it reads and goes on without: a line on
// standard error for whoever wrote the content, naming the file and what was
// dropped, replaced or bounded. The same text is said once per run, however
// often the file is met (a texture that 27 actors use is named once).
#include <string>

void ContentNotice(const std::string& message);
