#pragma once
// Draws textured quads in screen space: pixel coordinates of the bound viewport,
// (0, 0) at its top-left. Sprites queued between Begin and End are drawn at End,
// in the order they were drawn, one draw call per run of the same texture. The
// default states blend premultiplied alpha, filter linearly with clamped
// addresses, skip the depth test and cull nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/d3d11/d3d11.h"
#include "platform/math/directx_math.h"

namespace DirectX {

enum SpriteSortMode {
  SpriteSortMode_Deferred,
};

enum SpriteEffects : std::uint32_t {
  SpriteEffects_None = 0,
  SpriteEffects_FlipHorizontally = 1,
  SpriteEffects_FlipVertically = 2,
  SpriteEffects_FlipBoth = SpriteEffects_FlipHorizontally | SpriteEffects_FlipVertically,
};

class SpriteBatch {
 public:
  // Throws std::runtime_error when the device objects the batch draws with cannot be made.
  explicit SpriteBatch(ID3D11DeviceContext* deviceContext);
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Null states mean the defaults above. `setCustomShaders` runs after the batch
  // has set its own pipeline, just before drawing. `transformMatrix` is applied to
  // sprite positions before the viewport mapping. Throws std::logic_error when a
  // batch is already begun.
  void Begin(SpriteSortMode sortMode = SpriteSortMode_Deferred, ID3D11BlendState* blendState = nullptr,
             ID3D11SamplerState* samplerState = nullptr, ID3D11DepthStencilState* depthStencilState = nullptr,
             ID3D11RasterizerState* rasterizerState = nullptr, std::function<void()> setCustomShaders = nullptr,
             FXMMATRIX transformMatrix = XMMatrixIdentity());
  // Draws the queued sprites. Throws std::logic_error without a Begin.
  void End();

  // `sourceRectangle` null means the whole texture. `origin` is in texels of the
  // source rectangle: that point lands on `position`, and rotation (radians,
  // clockwise on screen) and scale turn around it. The texture must live until End.
  void Draw(ID3D11ShaderResourceView* texture, const XMFLOAT2& position, FXMVECTOR color = XMVectorSet(1, 1, 1, 1));
  void Draw(ID3D11ShaderResourceView* texture, const XMFLOAT2& position, const RECT* sourceRectangle,
            FXMVECTOR color = XMVectorSet(1, 1, 1, 1), float rotation = 0.0f, const XMFLOAT2& origin = XMFLOAT2(0, 0),
            float scale = 1.0f, SpriteEffects effects = SpriteEffects_None, float layerDepth = 0.0f);
  void Draw(ID3D11ShaderResourceView* texture, const XMFLOAT2& position, const RECT* sourceRectangle, FXMVECTOR color,
            float rotation, const XMFLOAT2& origin, const XMFLOAT2& scale, SpriteEffects effects = SpriteEffects_None,
            float layerDepth = 0.0f);
  void Draw(ID3D11ShaderResourceView* texture, const RECT& destinationRectangle,
            FXMVECTOR color = XMVectorSet(1, 1, 1, 1));

  // Uses this viewport's size instead of the one bound on the context at End.
  void SetViewport(const D3D11_VIEWPORT& viewport);

  struct Vertex {
    float position[3];
    float color[4];
    float texCoord[2];
  };

 private:
  struct Sprite {
    ID3D11ShaderResourceView* texture;  // vertices 4i..4i+3 of m_vertices belong to sprite i
  };
  struct TextureSize {
    ID3D11ShaderResourceView* view = nullptr;
    float width = 0.0f;
    float height = 0.0f;
  };

  void Queue(ID3D11ShaderResourceView* texture, float x, float y, float sourceX, float sourceY, float sourceWidth,
             float sourceHeight, FXMVECTOR color, float rotation, float originX, float originY, float scaleX,
             float scaleY, SpriteEffects effects, float layerDepth);
  const TextureSize& SizeOf(ID3D11ShaderResourceView* texture);
  void BindPipeline();
  void DrawRun(ID3D11ShaderResourceView* texture, std::uint32_t firstSprite, std::uint32_t spriteCount);

  Microsoft::WRL::ComPtr<ID3D11DeviceContext> m_context;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_vertexBuffer;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_indexBuffer;
  Microsoft::WRL::ComPtr<ID3D11Buffer> m_constantBuffer;
  Microsoft::WRL::ComPtr<ID3D11VertexShader> m_vertexShader;
  Microsoft::WRL::ComPtr<ID3D11PixelShader> m_pixelShader;
  Microsoft::WRL::ComPtr<ID3D11InputLayout> m_inputLayout;
  Microsoft::WRL::ComPtr<ID3D11BlendState> m_defaultBlend;
  Microsoft::WRL::ComPtr<ID3D11SamplerState> m_defaultSampler;
  Microsoft::WRL::ComPtr<ID3D11DepthStencilState> m_defaultDepth;
  Microsoft::WRL::ComPtr<ID3D11RasterizerState> m_defaultRasterizer;

  bool m_begun = false;
  ID3D11BlendState* m_blend = nullptr;
  ID3D11SamplerState* m_sampler = nullptr;
  ID3D11DepthStencilState* m_depth = nullptr;
  ID3D11RasterizerState* m_rasterizer = nullptr;
  std::function<void()> m_setCustomShaders;
  XMMATRIX m_transform;
  bool m_hasViewport = false;
  D3D11_VIEWPORT m_viewport{};

  std::vector<Sprite> m_sprites;
  std::vector<Vertex> m_vertices;
  TextureSize m_lastTexture;
};

}  // namespace DirectX
