#pragma once
// Interface identifiers for the calls that hand out an interface chosen by the
// caller (GetBuffer, CreateDXGIFactory). An identifier is the address of a tag
// that exists once per interface type, so `__uuidof(ID3D11Texture2D)` compares
// equal wherever it is written.

struct IID {
  const void* tag;
};
using REFIID = const IID&;

inline bool operator==(REFIID a, REFIID b) { return a.tag == b.tag; }

template <typename Interface>
const IID& InterfaceIdOf() {
  static const char tag = 0;
  static const IID id{&tag};
  return id;
}

// The engine names interfaces the way it was written for Windows.
#define __uuidof(Interface) InterfaceIdOf<Interface>()
