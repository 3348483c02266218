#pragma once
// Shows an error at once in a box titled "Error".
#include <string>

#include "engine/com_exception.h"
#include "platform/com/hresult.h"

void ReportError(std::string message);
void ReportError(HRESULT result, std::string message);
void ReportError(HRESULT result, std::wstring message);
void ReportError(const COMException& exception);
