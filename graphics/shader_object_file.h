#pragma once
// The steps the three shader objects share: reading the file into a blob and
// building the input layout the description asks for. Each reports its own
// failure with ReportError.
#include <string>

#include "graphics/shader_desc.h"
#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"

// ReportError once per run for the same text: a broken shader file that every
// lit actor loads is one report, not one per actor.
void ReportShaderFailure(HRESULT result, const std::wstring& message);

bool ReadShaderObject(const std::wstring& path, Microsoft::WRL::ComPtr<ID3D10Blob>& blob);
// True without making anything when the description lists no elements.
bool CreateShaderInputLayout(ID3D11Device* device, const ShaderDesc& desc, ID3D10Blob* blob,
                             Microsoft::WRL::ComPtr<ID3D11InputLayout>& layout);
