/*
 * Holds one primitive topology and sets it on the input assembler when bound; the device argument
 * is not used.
 */
#pragma once
// The primitive topology of the input assembler.
#include "bindable/bindable.h"

class TopologyBindable : public Bindable {
 public:
  TopologyBindable(ID3D11Device* device, D3D11_PRIMITIVE_TOPOLOGY topology) : m_topology(topology) {}

  void Bind(ID3D11DeviceContext* context) override { context->IASetPrimitiveTopology(m_topology); }

 private:
  D3D11_PRIMITIVE_TOPOLOGY m_topology;
};
