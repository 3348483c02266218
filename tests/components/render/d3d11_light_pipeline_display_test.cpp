// The lit mesh on a real window: pixels compared with the lit pixel shader's
// own formula (its opening comment) for directional, point and spot lights,
// specular highlights, fog and the eye position; shadows cast onto a ground
// quad; the texture slots a pipeline binds; and the buffers it uploads.
#include "components/render/d3d11_light_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "components/gameplay/pers_texture_anim_state_component.h"
#include "components/render/light_render_component.h"
#include "components/render/mesh_render_light_component.h"
#include "engine/com_exception.h"
#include "nodes/camera_node.h"
#include "nodes/light_manager.h"
#include "nodes/shadow_manager.h"
#include "tests/components/render_display_fixture.h"
#include "tests/platform/dxtk/image_files.h"

namespace {

using namespace DirectX;
using component_test::ComponentOf;
using component_test::Transform;
using gpu_test::Rgba;

struct Color3 {
  float r = 0, g = 0, b = 0;
};
Color3 operator*(Color3 a, Color3 b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Color3 operator*(float f, Color3 a) { return {f * a.r, f * a.g, f * a.b}; }
Color3 operator+(Color3 a, Color3 b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Color3& operator+=(Color3& a, Color3 b) { return a = a + b; }

XMVECTOR V(float x, float y, float z) { return XMVectorSet(x, y, z, 0.0f); }
float Dot(FXMVECTOR a, FXMVECTOR b) { return XMVectorGetX(XMVector3Dot(a, b)); }

// A light as the pixel shader sees it.
struct Light {
  enum Kind { Directional, Point, Spot } kind = Directional;
  Color3 ambient, diffuse, specular;
  XMVECTOR position = V(0, 0, 0);
  XMVECTOR direction = V(0, 0, 1);
  float range = 0;
  float spot = 0;
  XMFLOAT3 attenuation{1, 0, 0};
};

struct Material {
  Color3 texel, ambient, diffuse, specular;
};

struct Fog {
  float start = 10, range = 100;
  Color3 color;
};

// The lit pixel shader's formula for one surface point, without normal,
// height or specular maps.
Rgba Shade(const Material& m, const std::vector<Light>& lights, FXMVECTOR p, FXMVECTOR normal, FXMVECTOR eye,
           float shadow = 1.0f, const Fog& fog = {}) {
  const XMVECTOR n = XMVector3Normalize(normal);
  const XMVECTOR v = XMVector3Normalize(XMVectorSubtract(eye, p));
  Color3 a, d, s;
  bool firstDirectional = true;
  for (const Light& light : lights) {
    XMVECTOR l;
    float factor = 1.0f;  // attenuation and spot
    float ambientFactor = 1.0f;
    float shade = 1.0f;
    if (light.kind == Light::Directional) {
      l = XMVectorNegate(XMVector3Normalize(light.direction));
      if (firstDirectional) shade = shadow;
      firstDirectional = false;
    } else {
      const XMVECTOR toLight = XMVectorSubtract(light.position, p);
      const float distance = XMVectorGetX(XMVector3Length(toLight));
      if (distance > light.range) continue;
      l = XMVectorScale(toLight, 1.0f / distance);
      const float sum = light.attenuation.x + light.attenuation.y * distance +
                        light.attenuation.z * distance * distance;
      factor = sum > 0 ? 1.0f / sum : 1.0f;
      if (light.kind == Light::Spot) {
        const float c = Dot(XMVectorNegate(l), XMVector3Normalize(light.direction));
        const float k = c > 0 ? std::pow(c, light.spot) : 0.0f;
        factor *= k;
        ambientFactor = k;
      }
    }
    const float nDotL = std::max(Dot(n, l), 0.0f);
    float spec = 0;
    if (nDotL > 0) {
      // reflect(-l, n) = -l - 2 dot(-l, n) n = 2 dot(l, n) n - l
      const XMVECTOR r = XMVectorSubtract(XMVectorScale(n, 2.0f * Dot(l, n)), l);
      spec = std::pow(std::max(Dot(r, v), 0.0f), 16.0f);
    }
    a += ambientFactor * (light.ambient * m.ambient);
    d += (shade * factor * nDotL) * (light.diffuse * m.diffuse);
    s += (shade * factor * spec) * (light.specular * m.specular);
  }
  Color3 lit = m.texel * (a + d) + s;
  lit = {std::min(lit.r, 1.0f), std::min(lit.g, 1.0f), std::min(lit.b, 1.0f)};
  const float distance = XMVectorGetX(XMVector3Length(XMVectorSubtract(eye, p)));
  const float f = fog.range > 0 ? std::clamp((distance - fog.start) / fog.range, 0.0f, 1.0f)
                                : (distance >= fog.start ? 1.0f : 0.0f);
  auto channel = [f](float c, float fogC) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(c + (fogC - c) * f, 0.0f, 1.0f) * 255.0f));
  };
  return {channel(lit.r, fog.color.r), channel(lit.g, fog.color.g), channel(lit.b, fog.color.b), 255};
}

std::string Num(float value) { return std::to_string(value); }
std::string Rgb(const char* tag, Color3 c, float a = 1.0f) {
  return std::string("<") + tag + " r=\"" + Num(c.r) + "\" g=\"" + Num(c.g) + "\" b=\"" + Num(c.b) + "\" a=\"" +
         Num(a) + "\"/>";
}

class LightPipelineDisplayTest : public component_test::RenderDisplayTest {
 protected:
  static constexpr Rgba kTexel{200, 160, 120, 255};
  static Color3 TexelColor() { return {200 / 255.0f, 160 / 255.0f, 120 / 255.0f}; }

  void SetUp() override {
    RenderDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    // The scene's fog is the engine options'; far enough away not to touch the tests that do not ask for it.
    engine->GetOptions().FogStart = 1000.0f;
    engine->GetOptions().FogRange = 100.0f;
  }

  // A 4x4 image of one colour.
  std::string Image(const std::string& name, Rgba c) {
    std::vector<std::uint8_t> texels;
    for (int i = 0; i < 16; ++i) texels.insert(texels.end(), {c.r, c.g, c.b, c.a});
    return folder.Write(name, EncodeImage(ImageFileKind::Png, 4, 4, 4, texels));
  }

  // A model of one quad with its material; `maps` are further MTL lines.
  // Facing -z once imported (towards the camera at the origin) unless `ground`,
  // which lies flat and faces +y.
  std::string Model(const std::string& name, float half, const Material& m, bool ground, const std::string& maps = "",
                    bool diffuseMap = true) {
    static int models = 0;
    const std::string base = name + std::to_string(++models);
    std::string mtl = "newmtl m\nKa " + Num(m.ambient.r) + " " + Num(m.ambient.g) + " " + Num(m.ambient.b) +
                      "\nKd " + Num(m.diffuse.r) + " " + Num(m.diffuse.g) + " " + Num(m.diffuse.b) + "\nKs " +
                      Num(m.specular.r) + " " + Num(m.specular.g) + " " + Num(m.specular.b) + "\n";
    if (diffuseMap) mtl += "map_Kd " + Image(base + "_kd.png", kTexel) + "\n";
    mtl += maps;
    folder.Write(base + ".mtl", mtl);
    const std::string h = Num(half);
    const std::string vertices =
        ground ? "v -" + h + " 0 " + h + "\nv " + h + " 0 " + h + "\nv " + h + " 0 -" + h + "\nv -" + h + " 0 -" + h +
                     "\nvn 0 1 0\n"
               : "v -" + h + " -" + h + " 0\nv " + h + " -" + h + " 0\nv " + h + " " + h + " 0\nv -" + h + " " + h +
                     " 0\nvn 0 0 1\n";
    return folder.Write(base + ".obj", "mtllib " + base + ".mtl\n" + vertices +
                                           "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nusemtl m\nf 1/1/1 2/2/1 3/3/1 4/4/1\n");
  }

  std::shared_ptr<Actor> LitActor(const std::string& transform, const std::string& model,
                                  const std::string& settings = "") {
    return Build(transform + "<MeshComponent><Obj>" + model +
                 "</Obj></MeshComponent><MeshRenderLightComponent>"
                 "<VertexShader>data/shaders/mesh_lit_vs.cso</VertexShader>"
                 "<PixelShader>data/shaders/mesh_lit_ps.cso</PixelShader><Radius>auto</Radius>" +
                 settings + "</MeshRenderLightComponent>");
  }

  std::shared_ptr<Actor> LightActor(const std::string& transform, const std::string& type, const Light& light) {
    return Build(transform + "<LightRenderComponent><Light type=\"" + type + "\">" + "<Attenuation const=\"" +
                 Num(light.attenuation.x) + "\" linear=\"" + Num(light.attenuation.y) + "\" exp=\"" +
                 Num(light.attenuation.z) + "\"/>" + Rgb("Ambient", light.ambient) + Rgb("Diffuse", light.diffuse) +
                 Rgb("Specular", light.specular) + "<Shape range=\"" + Num(light.range) + "\" spot=\"" +
                 Num(light.spot) + "\"/></Light></LightRenderComponent>");
  }

  static std::string Turned(float x, float y, float z, float yaw, float pitch) {
    return "<TransformComponent><Position x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" z=\"" + Num(z) +
           "\"/><YawPitchRoll x=\"" + Num(yaw) + "\" y=\"" + Num(pitch) + "\" z=\"0\"/></TransformComponent>";
  }

  static std::shared_ptr<D3D11LightPipeline> PipelineBelow(const std::shared_ptr<SceneNode>& node) {
    if (!node) return nullptr;
    if (auto pipeline = std::dynamic_pointer_cast<D3D11LightPipeline>(node)) return pipeline;
    for (const auto& child : node->GetChildren()) {
      if (auto pipeline = PipelineBelow(std::dynamic_pointer_cast<SceneNode>(child))) return pipeline;
    }
    return nullptr;
  }
  static std::shared_ptr<D3D11LightPipeline> Pipeline(const std::shared_ptr<Actor>& actor) {
    return PipelineBelow(ComponentOf<MeshRenderLightComponent>(actor)->VGetSceneNode());
  }

  // The world point a pixel's centre shows on the plane z = depth facing the camera at the origin.
  static XMVECTOR OnQuad(int column, int row, float depth) {
    return XMVectorSet((column + 0.5f - 400.0f) / 300.0f * depth, (300.0f - row - 0.5f) / 300.0f * depth, depth, 1);
  }
  // The same on the ground plane y = height (below the eye).
  static XMVECTOR OnGround(int column, int row, float height) {
    const XMVECTOR ray = XMVectorSet((column + 0.5f - 400.0f) / 300.0f, (300.0f - row - 0.5f) / 300.0f, 1, 0);
    return XMVectorSetW(XMVectorScale(ray, height / XMVectorGetY(ray)), 1.0f);
  }

  void ExpectPixel(const std::vector<Rgba>& pixels, int column, int row, Rgba expected, int tolerance = 2) {
    const Rgba seen = Pixel(pixels, column, row);
    EXPECT_TRUE(Near(seen, expected, tolerance))
        << "at " << column << ", " << row << ": " << seen << " instead of " << expected;
  }
};

const Material kMatte{{200 / 255.0f, 160 / 255.0f, 120 / 255.0f}, {0.5f, 0.5f, 0.5f}, {0.8f, 0.8f, 0.8f}, {}};

TEST_F(LightPipelineDisplayTest, ADirectionalLightLightsTheFaceTowardItAndOnlyItsAmbientReachesTheFaceAway) {
  Material m = kMatte;
  m.specular = {0.5f, 0.5f, 0.5f};
  Light light;
  light.ambient = {0.3f, 0.2f, 0.1f};
  light.diffuse = {0.6f, 0.6f, 0.5f};
  light.specular = {0.4f, 0.4f, 0.4f};
  // Forward (0, 0, 1): straight onto the quad's face.
  auto lightActor = LightActor(Turned(0, 0, 0, 0, 0), "DirectionalLight", light);
  auto quad = LitActor(Transform(0, 0, 2), Model("quad", 1, m, false));
  ASSERT_NE(lightActor, nullptr);
  ASSERT_NE(quad, nullptr);
  std::vector<Rgba> pixels = Frame();
  const XMVECTOR eye = XMVectorSet(0, 0, 0, 1);
  const XMVECTOR normal = V(0, 0, -1);
  // The centre takes the full highlight; further out the highlight falls off.
  for (auto [column, row] : {std::pair{400, 300}, {475, 300}, {300, 200}, {540, 420}}) {
    ExpectPixel(pixels, column, row, Shade(m, {light}, OnQuad(column, row, 2), normal, eye));
  }
  EXPECT_NE(Pixel(pixels, 400, 300), Pixel(pixels, 540, 420));
  EXPECT_EQ(Pixel(pixels, 240, 300), kClear);

  // Turned round, the light shines on the quad's back: ambient alone.
  ComponentOf<TransformComponent>(lightActor)->SetYawPitchRollDegrees(XMFLOAT3(180, 0, 0));
  pixels = Frame();
  light.direction = V(0, 0, -1);
  const Rgba ambientOnly = Shade(m, {light}, OnQuad(400, 300, 2), normal, eye);
  EXPECT_EQ(ambientOnly, Shade(Material{m.texel, m.ambient, {}, {}}, {light}, OnQuad(400, 300, 2), normal, eye));
  for (auto [column, row] : {std::pair{400, 300}, {475, 300}, {300, 200}, {540, 420}}) {
    ExpectPixel(pixels, column, row, ambientOnly);
  }
}

TEST_F(LightPipelineDisplayTest, APointLightFadesWithDistanceAndStopsAtItsRange) {
  const Material m{TexelColor(), {0.1f, 0.1f, 0.1f}, {1, 1, 1}, {}};
  Light light;
  light.kind = Light::Point;
  light.ambient = {0.2f, 0.2f, 0.2f};
  light.diffuse = {1.0f, 0.9f, 0.8f};
  light.range = 3.0f;
  light.attenuation = {1.0f, 0.5f, 0.25f};
  auto lightActor = LightActor(Transform(0, 0, 1.5f), "PointLight", light);
  auto quad = LitActor(Transform(0, 0, 2), Model("quad", 1, m, false));
  ASSERT_NE(lightActor, nullptr);
  ASSERT_NE(quad, nullptr);
  const XMVECTOR eye = XMVectorSet(0, 0, 0, 1);
  const XMVECTOR normal = V(0, 0, -1);
  for (float z : {1.5f, 0.0f}) {
    ComponentOf<TransformComponent>(lightActor)->SetPosition(XMFLOAT3(0, 0, z));
    light.position = XMVectorSet(0, 0, z, 1);
    const std::vector<Rgba> pixels = Frame();
    for (auto [column, row] : {std::pair{400, 300}, {500, 250}, {280, 430}}) {
      ExpectPixel(pixels, column, row, Shade(m, {light}, OnQuad(column, row, 2), normal, eye));
    }
  }
  // Half a unit away the centre is far brighter than two units away.
  ComponentOf<TransformComponent>(lightActor)->SetPosition(XMFLOAT3(0, 0, 1.5f));
  const Rgba near = Pixel(Frame(), 400, 300);
  ComponentOf<TransformComponent>(lightActor)->SetPosition(XMFLOAT3(0, 0, 0));
  const Rgba far = Pixel(Frame(), 400, 300);
  EXPECT_GT(near.r, far.r + 40);

  // Beyond its range the light gives nothing, not even its ambient.
  ComponentOf<TransformComponent>(lightActor)->SetPosition(XMFLOAT3(0, 0, -2));
  ExpectPixel(Frame(), 400, 300, Rgba{0, 0, 0, 255}, 0);
}

TEST_F(LightPipelineDisplayTest, ASpotLightLightsInsideItsConeAndHardlyOutside) {
  const Material m{TexelColor(), {0.2f, 0.2f, 0.2f}, {1, 1, 1}, {}};
  Light light;
  light.kind = Light::Spot;
  light.ambient = {0.3f, 0.3f, 0.3f};
  light.diffuse = {0.9f, 0.9f, 0.9f};
  light.range = 10.0f;
  light.spot = 50.0f;
  light.attenuation = {1.0f, 0.0f, 0.0f};
  light.position = XMVectorSet(0, 0, 0, 1);
  light.direction = V(0, 0, 1);
  auto lightActor = LightActor(Turned(0, 0, 0, 0, 0), "SpotLight", light);
  auto quad = LitActor(Transform(0, 0, 2), Model("quad", 1, m, false));
  ASSERT_NE(lightActor, nullptr);
  ASSERT_NE(quad, nullptr);
  const std::vector<Rgba> pixels = Frame();
  const XMVECTOR eye = XMVectorSet(0, 0, 0, 1);
  const XMVECTOR normal = V(0, 0, -1);
  const Rgba inside = Shade(m, {light}, OnQuad(400, 300, 2), normal, eye);
  const Rgba outside = Shade(m, {light}, OnQuad(545, 440, 2), normal, eye);
  ExpectPixel(pixels, 400, 300, inside);
  ExpectPixel(pixels, 545, 440, outside);
  ExpectPixel(pixels, 430, 320, Shade(m, {light}, OnQuad(430, 320, 2), normal, eye));
  // On the axis the cone gives its full light; far off it almost none.
  EXPECT_GT(inside.r, 150);
  EXPECT_LT(outside.r, 10);
}

TEST_F(LightPipelineDisplayTest, FogTakesOverBeyondStartPlusRangeMeasuredFromTheCamera) {
  const Material m{TexelColor(), {1, 1, 1}, {}, {}};
  Light light;
  light.ambient = {0.5f, 0.5f, 0.5f};
  auto lightActor = LightActor(Turned(0, 0, 0, 0, 0), "DirectionalLight", light);
  Fog fog;
  fog.start = 3.0f;
  fog.range = 2.0f;
  fog.color = {0.1f, 0.8f, 0.3f};
  engine->GetOptions().FogStart = fog.start;
  engine->GetOptions().FogRange = fog.range;
  engine->GetOptions().FogColor = XMFLOAT4(fog.color.r, fog.color.g, fog.color.b, 1.0f);
  auto quad = LitActor(Transform(0, 0, 6), Model("quad", 1, m, false));
  ASSERT_NE(lightActor, nullptr);
  ASSERT_NE(quad, nullptr);
  std::vector<Rgba> pixels = Frame();
  // Six units away: past 3 + 2, the fog colour alone.
  ExpectPixel(pixels, 400, 300, Rgba{26, 204, 77, 255});
  ExpectPixel(pixels, 440, 330, Rgba{26, 204, 77, 255});

  // At four units, part fog: the share grows with each pixel's distance from the eye.
  ComponentOf<TransformComponent>(quad)->SetPosition(XMFLOAT3(0, 0, 4));
  pixels = Frame();
  const XMVECTOR eye = XMVectorSet(0, 0, 0, 1);
  for (auto [column, row] : {std::pair{400, 300}, {460, 250}, {330, 360}}) {
    ExpectPixel(pixels, column, row, Shade(m, {light}, OnQuad(column, row, 4), V(0, 0, -1), eye, 1, fog));
  }

  // The camera two units back: the quad at two units is four from the eye,
  // half fogged, though the quad itself sits where the eye was.
  ComponentOf<TransformComponent>(quad)->SetPosition(XMFLOAT3(0, 0, 2));
  view->VGetCamera()->VSetNodeTransform(XMMatrixTranslation(0, 0, -2), XMMatrixIdentity(), true);
  pixels = Frame();
  const XMFLOAT3 uploadedEye = Pipeline(quad)->GetLightConstants().eyePosition;
  EXPECT_FLOAT_EQ(uploadedEye.z, -2.0f);
  EXPECT_FLOAT_EQ(uploadedEye.x, 0.0f);
  // Seen from (0, 0, -2) the plane z = 2 is four units deep: pixel (400, 300) is at its centre.
  const XMVECTOR centre = XMVectorSet(0.5f / 300.0f * 4.0f, -0.5f / 300.0f * 4.0f, 2, 1);
  ExpectPixel(pixels, 400, 300, Shade(m, {light}, centre, V(0, 0, -1), XMVectorSet(0, 0, -2, 1), 1, fog));
  EXPECT_NE(Pixel(pixels, 400, 300), Shade(m, {light}, centre, V(0, 0, -1), XMVectorSet(0, 0, 2, 1), 1, fog));
}

TEST_F(LightPipelineDisplayTest, WithTheDefaultOptionsTheLightBufferCarriesTheirFog) {
  engine->GetOptions().SetDefaults();
  // Neither "Active" nor "AlphaBlend" changes how a lit mesh is drawn.
  auto quad = LitActor(Transform(0, 0, 2), Model("quad", 1, kMatte, false),
                       "<Active>false</Active><AlphaBlend>true</AlphaBlend>");
  ASSERT_NE(quad, nullptr);
  auto pipeline = Pipeline(quad);
  ASSERT_NE(pipeline, nullptr);
  // Before the first frame: the image the buffer was made with.
  EXPECT_FLOAT_EQ(pipeline->GetLightConstants().fogStart, 100.0f);
  EXPECT_FLOAT_EQ(pipeline->GetLightConstants().fogRange, 900.0f);
  EXPECT_EQ(pipeline->GetLightConstants().numDirectionalLights, 1);
  EXPECT_FLOAT_EQ(pipeline->GetLightConstants().directionalLights[0].diffuse.x, 0.9f);
  // No light at all: the quad is black, ambient and diffuse alike zero.
  ExpectPixel(Frame(), 400, 300, Rgba{0, 0, 0, 255}, 0);
  const CB_PS_LightsAndFog& uploaded = pipeline->GetLightConstants();
  EXPECT_FLOAT_EQ(uploaded.fogStart, 10.0f);
  EXPECT_FLOAT_EQ(uploaded.fogRange, 100.0f);
  EXPECT_FLOAT_EQ(uploaded.fogColor.x, 0.0f);
  EXPECT_FLOAT_EQ(uploaded.fogColor.y, 0.0f);
  EXPECT_FLOAT_EQ(uploaded.fogColor.z, 0.0f);
  EXPECT_FLOAT_EQ(uploaded.fogColor.w, 1.0f);
  // No light in the scene: no records counted.
  EXPECT_EQ(uploaded.numDirectionalLights, 0);
  // Without a sprite animation state the texture transform is the identity.
  const XMFLOAT4X4& t = pipeline->GetVertexConstants().textureTransform;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(t.m[r][c], r == c ? 1.0f : 0.0f) << r << c;
  // The material colours, with the component colour's alpha in the ambient's w.
  EXPECT_FLOAT_EQ(pipeline->GetVertexConstants().ambient.x, 0.5f);
  EXPECT_FLOAT_EQ(pipeline->GetVertexConstants().ambient.w, 1.0f);
  EXPECT_FLOAT_EQ(pipeline->GetVertexConstants().diffuse.y, 0.8f);
}

TEST_F(LightPipelineDisplayTest, MoreThanThreeLightsOfAKindFillThreeRecordsAndCountThree) {
  std::vector<std::shared_ptr<Actor>> lights;
  for (int i = 1; i <= 5; ++i) {
    Light light;
    light.diffuse = {0.1f * i, 0, 0};
    light.range = 5.0f + i;
    lights.push_back(LightActor(Transform(0, 0, 0), "PointLight", light));
    lights.push_back(LightActor(Transform(0, 0, 0), "SpotLight", light));
    lights.push_back(LightActor(Transform(0, 0, 0), "DirectionalLight", light));
  }
  auto quad = LitActor(Transform(0, 0, 2), Model("quad", 1, kMatte, false));
  ASSERT_NE(quad, nullptr);
  Frame();
  const CB_PS_LightsAndFog& uploaded = Pipeline(quad)->GetLightConstants();
  EXPECT_EQ(uploaded.numDirectionalLights, 3);
  EXPECT_EQ(uploaded.numPointLights, 3);
  EXPECT_EQ(uploaded.numSpotLights, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(uploaded.pointLights[i].range, 6.0f + i);
    EXPECT_FLOAT_EQ(uploaded.spotLights[i].range, 6.0f + i);
    EXPECT_FLOAT_EQ(uploaded.directionalLights[i].diffuse.x, 0.1f * (i + 1));
  }
  // The fields after the records are the pipeline's, untouched by the lights.
  EXPECT_FLOAT_EQ(uploaded.fogStart, 1000.0f);
}

class ShadowDisplayTest : public LightPipelineDisplayTest {
 protected:
  // A light straight down, a ground quad 6 x 6 at y = -1 around (0, -1, 4)
  // and a 1 x 1 occluder at y = 0 above (0, -1, 4), edge-on to the camera.
  void SetUp() override {
    LightPipelineDisplayTest::SetUp();
    if (HasFatalFailure()) return;
    light.ambient = {0.3f, 0.3f, 0.3f};
    light.diffuse = {0.6f, 0.6f, 0.6f};
    light.direction = V(0, -1, 0);
    lightActor = LightActor(Turned(0, 0, 0, 0, 90), "DirectionalLight", light);
    ground = LitActor(Transform(0, -1, 4), Model("ground", 3, kMatte, true));
    occluder = LitActor(Transform(0, 0, 4), Model("occluder", 0.5f, kMatte, true));
    ASSERT_NE(lightActor, nullptr);
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(occluder, nullptr);
  }
  Rgba Lit(int column, int row) const {
    return Shade(kMatte, {light}, OnGround(column, row, -1), V(0, 1, 0), XMVectorSet(0, 0, 0, 1));
  }
  Rgba Shadowed(int column, int row) const {
    return Shade(kMatte, {light}, OnGround(column, row, -1), V(0, 1, 0), XMVectorSet(0, 0, 0, 1), 0.0f);
  }
  // Whether the ground point a pixel shows lies under the occluder, with a margin.
  static bool UnderOccluder(int column, int row, float margin) {
    const XMVECTOR p = OnGround(column, row, -1);
    return std::fabs(XMVectorGetX(p)) < 0.5f + margin && std::fabs(XMVectorGetZ(p) - 4.0f) < 0.5f + margin;
  }
  static bool OnGroundQuad(int column, int row, float margin) {
    const XMVECTOR p = OnGround(column, row, -1);
    return std::fabs(XMVectorGetX(p)) < 3.0f - margin && std::fabs(XMVectorGetZ(p) - 4.0f) < 3.0f - margin;
  }

  Light light;
  std::shared_ptr<Actor> lightActor, ground, occluder;
};

TEST_F(ShadowDisplayTest, TheOccluderDarkensTheGroundUnderItAndNowhereElse) {
  const std::vector<Rgba> pixels = Frame();
  EXPECT_TRUE(view->GetScene()->GetShadowManager()->HoldsShadows());
  int shadowed = 0, lit = 0;
  int worstLit = 0;
  for (int row = 310; row < 600; row += 3) {
    for (int column = 0; column < 800; column += 3) {
      if (!OnGroundQuad(column, row, 0.05f)) continue;
      const Rgba seen = Pixel(pixels, column, row);
      if (UnderOccluder(column, row, -0.05f)) {
        ++shadowed;
        ASSERT_TRUE(Near(seen, Shadowed(column, row))) << column << ", " << row << ": " << seen;
      } else if (!UnderOccluder(column, row, 0.05f)) {
        ++lit;
        const Rgba expected = Lit(column, row);
        worstLit = std::max({worstLit, std::abs(seen.r - expected.r), std::abs(seen.g - expected.g),
                             std::abs(seen.b - expected.b)});
        ASSERT_TRUE(Near(seen, expected)) << column << ", " << row << ": " << seen << " instead of " << expected;
      }
    }
  }
  // The lit ground is uniform: no speckles of self-shadowing anywhere on it.
  EXPECT_LE(worstLit, 1);
  EXPECT_GT(shadowed, 100);
  EXPECT_GT(lit, 5000);
  EXPECT_NE(Lit(400, 375), Shadowed(400, 375));
}

// A level-sized scene: a ground 40 units across makes the light box about 57
// deep, and the sun stands 30 degrees high, as in the game's level. A wall half
// a unit high stands on the ground facing the sun; its shadow must start at its
// foot. The map's constant depth bias is about 0.03 units here: a bias of 0.34
// units (100000 steps) cut the first third off every such shadow and left only
// detached slivers of small casters' shadows.
TEST_F(LightPipelineDisplayTest, UnderALowSunAShadowStartsAtTheFootOfWhatCastsIt) {
  Light sun;
  sun.ambient = {0.3f, 0.3f, 0.3f};
  sun.diffuse = {0.6f, 0.6f, 0.6f};
  sun.direction = V(0.8660254f, -0.5f, 0);  // toward +x, 30 degrees down
  ASSERT_NE(LightActor(Turned(0, 0, 0, 90, 30), "DirectionalLight", sun), nullptr);
  ASSERT_NE(LitActor(Transform(0, -1, 4), Model("ground", 20, kMatte, true)), nullptr);
  // Facing -x, toward the sun, in the plane x = 0 that the camera sees edge-on.
  ASSERT_NE(LitActor(Turned(0, -0.75f, 4, 90, 0), Model("wall", 0.25f, kMatte, false)), nullptr);
  const std::vector<Rgba> pixels = Frame();
  const auto onGround = [](float x) {
    // Where the ground point (x, -1, 4) shows.
    return std::pair<int, int>{static_cast<int>(400.0f + 300.0f * x / 4.0f), static_cast<int>(300.0f + 300.0f / 4.0f)};
  };
  const auto shade = [&](int column, int row, float shadow) {
    return Shade(kMatte, {sun}, OnGround(column, row, -1), V(0, 1, 0), XMVectorSet(0, 0, 0, 1), shadow);
  };
  // The shadow reaches 0.87 units beyond the foot: in it from 0.1 on, sunlit again from 1.2.
  for (const float x : {0.1f, 0.2f, 0.4f, 0.7f}) {
    const auto [column, row] = onGround(x);
    ExpectPixel(pixels, column, row, shade(column, row, 0.0f));
  }
  for (const float x : {-0.3f, 1.2f, 1.6f}) {
    const auto [column, row] = onGround(x);
    ExpectPixel(pixels, column, row, shade(column, row, 1.0f));
  }
}

TEST_F(ShadowDisplayTest, ACasterThatGoesAwayLeavesNoShadowBehind) {
  ExpectPixel(Frame(), 400, 375, Shadowed(400, 375));
  logic->VDestroyActor(occluder->GetId());
  occluder.reset();
  std::vector<Rgba> pixels = Frame();
  ExpectPixel(pixels, 400, 375, Lit(400, 375));
  ExpectPixel(pixels, 420, 380, Lit(420, 380));
  // And again a frame later, when the map was cleared of the ground's own depth too.
  pixels = Frame();
  ExpectPixel(pixels, 400, 375, Lit(400, 375));
}

TEST_F(ShadowDisplayTest, AMapLeftWithoutCastersIsClearedOnceAndANewGroundShowsNoOldShadow) {
  ExpectPixel(Frame(), 400, 375, Shadowed(400, 375));
  ShadowManager* shadow = view->GetScene()->GetShadowManager();
  EXPECT_TRUE(shadow->HoldsShadows());
  // Every caster gone: the next pass clears what the last one drew and casts nothing.
  logic->VDestroyActor(occluder->GetId());
  logic->VDestroyActor(ground->GetId());
  occluder.reset();
  ground.reset();
  Frame();
  EXPECT_FALSE(shadow->HoldsShadows());
  // A new ground where the old shadow fell is lit all over.
  ground = LitActor(Transform(0, -1, 4), Model("ground", 3, kMatte, true));
  ASSERT_NE(ground, nullptr);
  const std::vector<Rgba> pixels = Frame();
  for (auto [column, row] : {std::pair{400, 375}, {390, 370}, {420, 380}, {250, 375}}) {
    ExpectPixel(pixels, column, row, Lit(column, row));
  }
  EXPECT_TRUE(shadow->HoldsShadows());
}

TEST_F(ShadowDisplayTest, TheShadowPreRenderWritesTheLightsMatricesAndBlackColours) {
  Frame();
  Scene* scene = view->GetScene().get();
  ShadowManager* shadow = scene->GetShadowManager();
  auto pipeline = Pipeline(ground);
  ASSERT_NE(pipeline, nullptr);
  shadow->RenderShadowPass(scene);
  EXPECT_TRUE(shadow->HoldsShadows());
  const CB_VS_VertexShader& image = pipeline->GetVertexConstants();
  for (const XMFLOAT4& colour : {image.ambient, image.diffuse, image.specular}) {
    EXPECT_EQ(colour.x, 0.0f);
    EXPECT_EQ(colour.y, 0.0f);
    EXPECT_EQ(colour.z, 0.0f);
    EXPECT_EQ(colour.w, 1.0f);
  }
  // The ground's world matrix is its translation; the quad's node adds the model's identity.
  const XMMATRIX world = XMMatrixTranslation(0, -1, 4);
  XMFLOAT4X4 expected;
  XMStoreFloat4x4(&expected,
                  XMMatrixTranspose(world * shadow->GetLightViewXM() * shadow->GetLightProjectionXM()));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(image.worldViewProjection.m[r][c], expected.m[r][c], 1e-5f) << r << c;
  // Transposed: the translation sits in the fourth column.
  EXPECT_FLOAT_EQ(image.world._24, -1.0f);
  EXPECT_FLOAT_EQ(image.world._34, 4.0f);
  EXPECT_FLOAT_EQ(image.world._42, 0.0f);
}

TEST_F(LightPipelineDisplayTest, AFrameWhoseActorOrComponentIsGoneDrawsNothing) {
  auto quad = LitActor(Transform(0, 0, 2), Model("quad", 1, kMatte, false));
  ASSERT_NE(quad, nullptr);
  Frame();
  std::shared_ptr<D3D11LightPipeline> pipeline = Pipeline(quad);
  ASSERT_NE(pipeline, nullptr);
  // The model's tree outlives its actor here, as in a scene that has not dropped it yet.
  const std::shared_ptr<SceneNode> root = ComponentOf<MeshRenderLightComponent>(quad)->VGetSceneNode();
  logic->VDestroyActor(quad->GetId());
  quad.reset();
  Scene* scene = view->GetScene().get();
  // Each pre-render still pushes the node's matrix, which its post-render pops.
  EXPECT_EQ(pipeline->VPreRender(scene), S_FALSE);
  EXPECT_EQ(pipeline->VPostRender(scene), S_OK);
  EXPECT_EQ(pipeline->VShadowPreRender(scene), S_FALSE);
  EXPECT_EQ(pipeline->VShadowPostRender(scene), S_OK);
  const std::vector<Rgba> pixels = Frame();
  EXPECT_EQ(Pixel(pixels, 400, 300), kClear);
}

class TextureSlotDisplayTest : public LightPipelineDisplayTest {
 protected:
  // The view bound at a pixel-shader slot now (no reference kept).
  ID3D11ShaderResourceView* BoundAt(UINT slot) {
    ID3D11ShaderResourceView* view = nullptr;
    renderer->GetDeviceContext()->PSGetShaderResources(slot, 1, &view);
    if (view != nullptr) view->Release();
    return view;
  }
};

TEST_F(TextureSlotDisplayTest, NormalMapsComeBeforeHeightMapsAndAbsentMapsLeaveTheirSlotsAsTheyWere) {
  const std::string normal = "norm " + Image("normal.png", Rgba{128, 128, 255, 255}) + "\n";
  const std::string height = "map_Bump " + Image("height.png", Rgba{90, 90, 90, 255}) + "\n";
  const std::string specular = "map_Ks " + Image("specular.png", Rgba{255, 255, 255, 255}) + "\n";
  struct Case {
    const char* name;
    std::string maps;
    int slotOneKind;
    bool specular;
  };
  const Case cases[] = {{"both", normal + height + specular, D3D11LightPipeline::SlotOne_NormalMap, true},
                        {"height", height, D3D11LightPipeline::SlotOne_HeightMap, false},
                        {"neither", specular, D3D11LightPipeline::SlotOne_None, true},
                        {"none", "", D3D11LightPipeline::SlotOne_None, false}};

  // A view an earlier draw might have left at slots 1 and 3.
  auto earlier = LitActor(Transform(5, 0, 2), Model("earlier", 1, kMatte, false));
  ASSERT_NE(earlier, nullptr);
  ID3D11ShaderResourceView* const* leftBehind = Pipeline(earlier)->GetTextureEntry(0).view;
  ASSERT_NE(*leftBehind, nullptr);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto actor = LitActor(Transform(0, 0, 2), Model(c.name, 1, kMatte, false, c.maps));
    ASSERT_NE(actor, nullptr);
    auto pipeline = Pipeline(actor);
    ASSERT_NE(pipeline, nullptr);
    MeshData& data = ComponentOf<MeshRenderLightComponent>(actor)->GetMeshData(pipeline->GetMeshId());
    Frame();  // the pre-render tells the pixel stage what slot 1 and slot 3 hold
    EXPECT_EQ(pipeline->GetVertexConstants().fourthColor.x, static_cast<float>(c.slotOneKind));
    EXPECT_EQ(pipeline->GetVertexConstants().fourthColor.y, c.specular ? 1.0f : 0.0f);

    renderer->GetDeviceContext()->PSSetShaderResources(1, 1, leftBehind);
    renderer->GetDeviceContext()->PSSetShaderResources(3, 1, leftBehind);
    pipeline->VRender(view->GetScene().get());

    EXPECT_EQ(BoundAt(0), *data.GetFirstTexture(TextureType_Diffuse).GetTextureResourceViewAddress());
    EXPECT_EQ(BoundAt(2), view->GetScene()->GetShadowManager()->GetShadowMapView());
    EXPECT_NE(BoundAt(2), nullptr);
    ID3D11ShaderResourceView* slotOne = BoundAt(1);
    switch (c.slotOneKind) {
      case D3D11LightPipeline::SlotOne_NormalMap:
        EXPECT_EQ(slotOne, *data.GetFirstTexture(TextureType_Normals).GetTextureResourceViewAddress());
        break;
      case D3D11LightPipeline::SlotOne_HeightMap:
        EXPECT_EQ(slotOne, *data.GetFirstTexture(TextureType_Height).GetTextureResourceViewAddress());
        break;
      default: EXPECT_EQ(slotOne, *leftBehind);
    }
    if (c.specular) {
      EXPECT_EQ(BoundAt(3), *data.GetFirstTexture(TextureType_Specular).GetTextureResourceViewAddress());
    } else {
      EXPECT_EQ(BoundAt(3), *leftBehind);
    }
    logic->VDestroyActor(actor->GetId());
  }
}

TEST_F(TextureSlotDisplayTest, AMaterialWithTexturesButNoDiffuseOneLeavesSlotZeroAlone) {
  auto actor = LitActor(Transform(0, 0, 2),
                        Model("specularonly", 1, kMatte, false,
                              "map_Ks " + Image("specular.png", Rgba{255, 255, 255, 255}) + "\n", false));
  ASSERT_NE(actor, nullptr);
  auto pipeline = Pipeline(actor);
  ASSERT_NE(pipeline, nullptr);
  EXPECT_FALSE(pipeline->GetTextureEntry(0).bound);
  EXPECT_TRUE(pipeline->GetTextureEntry(3).bound);
  auto earlier = LitActor(Transform(5, 0, 2), Model("earlier", 1, kMatte, false));
  ASSERT_NE(earlier, nullptr);
  ID3D11ShaderResourceView* const* leftBehind = Pipeline(earlier)->GetTextureEntry(0).view;
  Frame();
  renderer->GetDeviceContext()->PSSetShaderResources(0, 1, leftBehind);
  pipeline->VRender(view->GetScene().get());
  EXPECT_EQ(BoundAt(0), *leftBehind);
}

TEST_F(LightPipelineDisplayTest, AFlatNormalMapLightsAsTheVertexNormalAndATiltedOneTurnsTheSurface) {
  const Material m{TexelColor(), {0.1f, 0.1f, 0.1f}, {1, 1, 1}, {}};
  Light light;
  light.diffuse = {0.8f, 0.8f, 0.8f};
  // From the camera's right, pointing left (-x) and into the picture (+z).
  light.direction = V(-1, 0, 1);
  auto lightActor = LightActor(Turned(0, 0, 0, -45, 0), "DirectionalLight", light);
  ASSERT_NE(lightActor, nullptr);
  const XMVECTOR eye = XMVectorSet(0, 0, 0, 1);
  auto flat = LitActor(Transform(0, 0, 2),
                       Model("flat", 1, m, false, "norm " + Image("flat.png", Rgba{128, 128, 255, 255}) + "\n"));
  ASSERT_NE(flat, nullptr);
  std::vector<Rgba> pixels = Frame();
  ExpectPixel(pixels, 400, 300, Shade(m, {light}, OnQuad(400, 300, 2), V(0, 0, -1), eye));
  logic->VDestroyActor(flat->GetId());

  // A normal leaning along the tangent, the way u grows: to the right on screen, towards the light.
  const std::uint8_t lean = 128 + 90;
  auto tilted = LitActor(Transform(0, 0, 2),
                         Model("tilted", 1, m, false, "norm " + Image("tilted.png", Rgba{lean, 128, 218, 255}) + "\n"));
  ASSERT_NE(tilted, nullptr);
  pixels = Frame();
  const float mx = lean / 255.0f * 2 - 1, my = 128 / 255.0f * 2 - 1, mz = 218 / 255.0f * 2 - 1;
  // T = (1, 0, 0), B = cross(N, T) = (0, -1, 0), N = (0, 0, -1).
  const XMVECTOR turned = V(mx, -my, -mz);
  ExpectPixel(pixels, 400, 300, Shade(m, {light}, OnQuad(400, 300, 2), turned, eye));
  EXPECT_GT(Pixel(pixels, 400, 300).r,
            Shade(m, {light}, OnQuad(400, 300, 2), V(0, 0, -1), eye).r + 20);
}

}  // namespace

namespace {

// A sprite sheet of 4 x 4 cells, each its own colour; the lit quad shows the
// cell of its sprite state's current frame, the right way up.
TEST_F(LightPipelineDisplayTest, TheSpriteStateShowsTheCellOfItsCurrentFrame) {
  const auto cellColour = [](int cell) {
    return Rgba{static_cast<std::uint8_t>(30 + 60 * (cell % 4)), static_cast<std::uint8_t>(30 + 60 * (cell / 4)),
                static_cast<std::uint8_t>(cell * 15), 255};
  };
  std::vector<std::uint8_t> texels;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Rgba c = cellColour((y / 4) * 4 + x / 4);
      texels.insert(texels.end(), {c.r, c.g, c.b, c.a});
    }
  }
  const std::string atlas = folder.Write("atlas.png", EncodeImage(ImageFileKind::Png, 16, 16, 4, texels));
  // Only ambient light on an ambient-white material: the pixel is the texel.
  const Material white{{}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}};
  const std::string model = Model("sprite", 1.0f, white, false, "map_Kd " + atlas + "\n", false);
  Light ambient;
  ambient.ambient = {1, 1, 1};
  LightActor(Transform(0, 0, 0), "DirectionalLight", ambient);
  const auto actor = Build(Transform(0, 0, 2) + "<MeshComponent><Obj>" + model +
                           "</Obj></MeshComponent><MeshRenderLightComponent>"
                           "<VertexShader>data/shaders/mesh_lit_vs.cso</VertexShader>"
                           "<PixelShader>data/shaders/mesh_lit_ps.cso</PixelShader><Radius>auto</Radius>"
                           "</MeshRenderLightComponent><PersTextureAnimStateComponent>"
                           "<AtlasWidth>4</AtlasWidth><AtlasHeight>4</AtlasHeight>"
                           "<IdleToward From=\"5\" To=\"5\" FrameTime=\"1\"/>"
                           "<WalkLeft From=\"14\" To=\"14\" FrameTime=\"1\"/>"
                           "</PersTextureAnimStateComponent>");
  const auto state = ComponentOf<PersTextureAnimStateComponent>(actor);
  ASSERT_TRUE(state);

  struct Case {
    int state;
    int cell;
  };
  for (const Case& c : {Case{10, 5}, Case{0, 14}}) {
    state->VSetState(c.state);
    state->VUpdate(0.0f);
    const std::vector<Rgba> pixels = Frame();
    // The quad of half-size 1 at distance 2 spans columns 250..550: its centre is the cell's centre.
    EXPECT_TRUE(Near(Pixel(pixels, 400, 300), cellColour(c.cell))) << "state " << c.state << ": "
                                                                     << Pixel(pixels, 400, 300);
    EXPECT_TRUE(Near(Pixel(pixels, 300, 250), cellColour(c.cell))) << "state " << c.state;
  }
}

}  // namespace
