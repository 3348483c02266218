// The content as the build stages it for the program (its working directory):
// every XML file parses, every actor of every level and actor file builds
// through the game's own factory with only component tags and setting elements
// its readers know, every file the content names exists, and every model,
// texture, shader object and sprite font loads the way the game loads it.
// Each failure names the file and the element or file at fault.
#include "tests/content/content_check.h"

#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <assimp/Importer.hpp>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/actor_factory.h"
#include "actors/transform_component.h"
#include "components/gameplay/character_stats_component.h"
#include "components/gameplay/drop_component.h"
#include "components/gameplay/enemy_component.h"
#include "components/gameplay/memo_component.h"
#include "components/gameplay/orientation_relation_component.h"
#include "components/gameplay/pers_texture_anim_state_component.h"
#include "components/gameplay/spawn_component.h"
#include "components/gameplay/spawn_relation_component.h"
#include "components/gameplay/time_out_particle_component.h"
#include "components/render/light_render_component.h"
#include "components/render/mesh_component.h"
#include "components/render/mesh_render_component.h"
#include "components/render/mesh_render_light_component.h"
#include "components/render/sky_render_component.h"
#include "components/render/smoke_component.h"
#include "components/render/stats_render_component.h"
#include "engine/d3d_renderer11/d3d_renderer11.h"
#include "engine/engine.h"
#include "engine/engine_options.h"
#include "engine/window_params.h"
#include "engine/xml_file.h"
#include "game/game_components.h"
#include "game/x_logic.h"
#include "physics/particle_component.h"
#include "physics/particle_contact_generator_component.h"
#include "physics/particle_force_generator_component.h"
#include "physics/physics_component.h"
#include "platform/com/com_ptr.h"
#include "platform/dxtk/dds_texture_loader.h"
#include "platform/dxtk/sprite_font.h"
#include "platform/dxtk/wic_texture_loader.h"
#include "platform/win32/win_user.h"

namespace {

namespace fs = std::filesystem;
using content_check::Problems;
using Microsoft::WRL::ComPtr;

// Files the code names rather than the content: the shadow pass's shader
// objects, the renderer's and the heads-up display's sprite fonts, the music.
const std::vector<std::string> kFilesNamedByCode = {"vertex_shader_shadow.cso", "pixel_shader_shadow.cso",
                                                    "data/fonts/comic_sans_ms_16.sprite",
                                                    "data/fonts/mefont.spritefont", "data/sound/Velor-Astra-Fenn.mp3"};
// Level files opened by name relative to the working directory that SetUp switches to.
const std::vector<std::string> kLevels = {"MainMenu.xml", "World.xml"};

// Puts one problem per line, for gtest's failure message.
std::string Joined(const Problems& problems) {
  std::string all;
  for (const std::string& problem : problems) all += problem + "\n";
  return all;
}

// Keeps the leading dot and lowercases the extension, so "Crate.PNG" gives ".png" and matches the
// lowercase lists the callers pass.
std::string Extension(const fs::path& path) {
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

// Every file below the working directory with one of the extensions, as a path relative to it.
std::vector<std::string> StagedFiles(std::initializer_list<const char*> extensions) {
  std::vector<std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = Extension(entry.path());
    if (std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
      // A path such as "./data/actors/x.xml" becomes "data/actors/x.xml" with forward slashes on
      // every platform. The "data/actors/" prefix test further down depends on that form.
      files.push_back(entry.path().lexically_relative(".").generic_string());
    }
  }
  // Sorting gives a stable file order, so the problems come out in the same order on every run.
  std::sort(files.begin(), files.end());
  return files;
}

// Opened in binary mode so that shader bytecode is passed to the device unchanged. A file that
// cannot be opened yields an empty string.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Widens byte by byte, one wide character per byte, to get the wide paths that the DirectX loaders
// take.
std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Supplies the game's own logic and renderer to the engine, so the checks build actors and create
// GPU resources the way the game does.
class ContentEngine : public Engine {
 public:
  std::unique_ptr<IEngineLogic> VCreateLogic() override {
    auto made = std::make_unique<XLogic>();
    // The logic is initialised before the engine receives it.
    made->Init();
    // A non-owning pointer, through which the tests reach XLogic's actor building and factory.
    logic = made.get();
    return made;
  }
  std::unique_ptr<IRenderer> VCreateRenderer() override { return std::make_unique<D3DRenderer11>(); }

  XLogic* logic = nullptr;
};

// The checks of the content, run in the program's working directory as the
// build stages it, on the game's engine with its renderer and logic.
class ContentCheckTest : public ::testing::Test {
 protected:
  // The working directory is changed before the engine initialises, so that every relative content
  // path resolves against the staged content. The previous directory is kept for TearDown to
  // restore.
  void SetUp() override {
    m_previous = fs::current_path();
    fs::current_path(OSTREL_RUNTIME_DIR);
    WindowParams params{EngineOptions()};
    params.SetInstance(GetModuleHandleW(nullptr)).SetTitle("Content check").SetClassName("ContentCheckClass");
    engine = std::make_unique<ContentEngine>();
    // A failed initialisation stops the test here, before any use of the renderer, device or
    // factory.
    ASSERT_TRUE(engine->Initialize(params));
    // The static_cast relies on VCreateRenderer above always making a D3DRenderer11.
    renderer = static_cast<D3DRenderer11*>(engine->GetRenderer());
    device = renderer->GetDevice();
    // The same factory the game uses, and the one that CheckActorElement asks for component
    // setting lists.
    factory = engine->logic->VMakeActorFactory();
  }
  // The factory, obtained from the engine's logic, is released first and the engine second. Only
  // after that is the caller's working directory restored.
  void TearDown() override {
    factory.reset();
    engine.reset();
    fs::current_path(m_previous);
  }

  // The files every staged XML file names, with the file and element naming each.
  std::vector<content_check::NamedFile> NamedFiles() {
    std::vector<content_check::NamedFile> named;
    for (const std::string& file : StagedFiles({".xml"})) {
      TiXmlDocument document;
      // A file that does not parse, or has no root, is skipped here. EveryXmlFileParses is the
      // test that reports it.
      if (!XmlFile::Load(document, file, nullptr) || document.RootElement() == nullptr) continue;
      const std::vector<content_check::NamedFile> more = content_check::NamedFiles(*document.RootElement(), file);
      named.insert(named.end(), more.begin(), more.end());
    }
    return named;
  }

  std::unique_ptr<ContentEngine> engine;
  D3DRenderer11* renderer = nullptr;
  ID3D11Device* device = nullptr;
  std::unique_ptr<ActorFactory> factory;

 private:
  // The directory that was current before SetUp.
  fs::path m_previous;
};

TEST_F(ContentCheckTest, EveryXmlFileParses) {
  const std::vector<std::string> files = StagedFiles({".xml"});
  // At least four XML files: the options, the two levels and one actor file.
  ASSERT_GE(files.size(), 4u) << "the staged content has at least the options, two levels and an actor";
  Problems problems;
  for (const std::string& file : files) {
    TiXmlDocument document;
    std::string error;
    // XmlFile::Load fills `error` with the reason, which is reported next to the file name.
    if (!XmlFile::Load(document, file, &error)) problems.push_back(file + ": " + error);
  }
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ContentCheckTest, EveryActorOfEveryLevelAndActorFileBuildsWithKnownElements) {
  Problems problems;
  std::set<std::string> actorFiles;
  for (const std::string& level : kLevels) {
    TiXmlDocument document;
    std::string error;
    if (!XmlFile::Load(document, level, &error)) {
      problems.push_back(level + ": " + error);
      continue;
    }
    // A level places its actors as the children of its <Actors> element.
    TiXmlElement* actors = document.RootElement()->FirstChildElement("Actors");
    if (actors == nullptr) {
      problems.push_back(level + ": no <Actors> element, so the level builds nothing");
      continue;
    }
    for (TiXmlElement* placement = actors->FirstChildElement(); placement != nullptr;
         placement = placement->NextSiblingElement()) {
      // Problems about a placement carry the level name and the placement's row, because many
      // placements share one level file.
      const std::string where = level + " line " + std::to_string(placement->Row());
      const char* resource = placement->Attribute("resource");
      // The resource path is resolved against the working directory, as the game resolves it. A
      // missing attribute is reported with an empty name.
      if (resource == nullptr || !fs::is_regular_file(resource)) {
        problems.push_back(where + ": <" + placement->ValueStr() + "> names no actor file that exists (\"" +
                           (resource != nullptr ? resource : "") + "\")");
        continue;
      }
      // Recorded so that the actor file is also checked and built alone below. The set holds each
      // file once, however many placements use it.
      actorFiles.insert(resource);
      // The placement's own children override components of the actor file.
      content_check::CheckActorElement(*factory, *placement, level, problems);
      // Builds the actor from the resource file with the placement passed in. A null result counts
      // as a failed build.
      const std::shared_ptr<Actor> actor = engine->logic->VBuildActor(resource, placement, nullptr, 0);
      if (!actor) {
        problems.push_back(where + ": the actor from \"" + resource + "\" does not build");
        continue;
      }
      // Each actor built is destroyed straight away, so the actors do not pile up in the logic
      // over the loop.
      engine->logic->VDestroyActor(actor->GetId());
    }
  }
  // Actor files no level places are content too.
  for (const std::string& file : StagedFiles({".xml"})) {
    // rfind(prefix, 0) == 0 is a prefix test, so this picks every staged XML file under
    // data/actors/. That includes files no level places.
    if (file.rfind("data/actors/", 0) == 0) actorFiles.insert(file);
  }
  for (const std::string& file : actorFiles) {
    TiXmlDocument document;
    if (!XmlFile::Load(document, file, nullptr) || document.RootElement() == nullptr) {
      problems.push_back(file + ": not a well-formed actor file");
      continue;
    }
    content_check::CheckActorElement(*factory, *document.RootElement(), file, problems);
    // The actor file is built alone this time, with no placement element.
    const std::shared_ptr<Actor> actor = engine->logic->VBuildActor(file, nullptr, nullptr, 0);
    if (!actor) {
      problems.push_back(file + ": the actor does not build");
      continue;
    }
    engine->logic->VDestroyActor(actor->GetId());
  }
  // At least four distinct actor files were found, counting both placed and staged ones.
  EXPECT_GE(actorFiles.size(), 4u);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ContentCheckTest, EveryFileTheContentOrTheCodeNamesExists) {
  Problems problems;
  const std::vector<content_check::NamedFile> named = NamedFiles();
  // A floor on the number of names found, so that a collector that silently finds nothing cannot
  // pass.
  EXPECT_GE(named.size(), 10u) << "the actor files name their models, shaders and textures";
  for (const content_check::NamedFile& file : named) {
    // An empty file counts as missing. file_size is only reached when is_regular_file is true, so
    // a missing path never reaches it.
    if (!fs::is_regular_file(file.path) || fs::file_size(file.path) == 0) {
      problems.push_back(file.namedBy + ": <" + file.element + "> names \"" + file.path +
                         "\", which is missing or empty");
    }
  }
  for (const std::string& file : kFilesNamedByCode) {
    if (!fs::is_regular_file(file) || fs::file_size(file) == 0) {
      problems.push_back("\"" + file + "\", which the program loads, is missing or empty");
    }
  }
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ContentCheckTest, EveryModelImportsWithNormalsTextureCoordinatesAndItsTextures) {
  const std::vector<std::string> models = StagedFiles({".obj"});
  ASSERT_FALSE(models.empty());
  Problems problems;
  for (const std::string& model : models) {
    Assimp::Importer importer;
    // Imports with MeshComponent's own flags, so normals and texture coordinates are judged after
    // the same processing the game applies.
    const aiScene* scene = importer.ReadFile(model, MeshComponent::kImportFlags);
    // A scene with no meshes is reported like a failed import, with the importer's error string.
    if (scene == nullptr || scene->mNumMeshes == 0) {
      problems.push_back(model + ": does not import (" + importer.GetErrorString() + ")");
      continue;
    }
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
      const aiMesh& mesh = *scene->mMeshes[m];
      if (!mesh.HasNormals()) problems.push_back(model + ": mesh " + std::to_string(m) + " has no normals");
      // Only channel 0 of the texture coordinates is required.
      if (!mesh.HasTextureCoords(0)) {
        problems.push_back(model + ": mesh " + std::to_string(m) + " has no texture coordinates");
      }
    }
    // The material loader opens these paths relative to the working directory.
    for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
      // Only these four texture types are looked up in each material, and every texture of each of
      // those types must exist.
      for (aiTextureType type :
           {aiTextureType_DIFFUSE, aiTextureType_SPECULAR, aiTextureType_NORMALS, aiTextureType_HEIGHT}) {
        for (unsigned t = 0; t < scene->mMaterials[m]->GetTextureCount(type); ++t) {
          aiString path;
          scene->mMaterials[m]->GetTexture(type, t, &path);
          if (!fs::is_regular_file(path.C_Str())) {
            problems.push_back(model + ": its material names the texture \"" + std::string(path.C_Str()) +
                               "\", which is missing");
          }
        }
      }
    }
  }
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ContentCheckTest, EveryTextureDecodes) {
  const std::vector<std::string> textures = StagedFiles({".png", ".jpg", ".bmp", ".tga", ".dds"});
  ASSERT_FALSE(textures.empty());
  ComPtr<ID3D11DeviceContext> context;
  // The loaders take the immediate context. GetImmediateContext adds a reference, which the ComPtr
  // releases.
  device->GetImmediateContext(&context);
  Problems problems;
  for (const std::string& file : textures) {
    ComPtr<ID3D11Resource> texture;
    ComPtr<ID3D11ShaderResourceView> view;
    const std::wstring path = Wide(file);
    // The extension is lowercased, so ".DDS" files also go to the DDS loader. Every other
    // extension goes through the WIC loader.
    const HRESULT hr =
        Extension(file) == ".dds"
            ? DirectX::CreateDDSTextureFromFileEx(device, context.Get(), path.c_str(), 0, D3D11_USAGE_DEFAULT,
                                                  D3D11_BIND_SHADER_RESOURCE, 0, 0, false, &texture, &view)
            : DirectX::CreateWICTextureFromFileEx(device, context.Get(), path.c_str(), 0, D3D11_USAGE_DEFAULT,
                                                  D3D11_BIND_SHADER_RESOURCE, 0, 0, DirectX::WIC_LOADER_DEFAULT,
                                                  &texture, &view);
    // A success code alone is not enough: both the resource and its view must have been made.
    if (FAILED(hr) || texture == nullptr || view == nullptr) problems.push_back(file + ": does not decode");
  }
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ContentCheckTest, EveryShaderObjectCompilesForTheStageItDeclaresAndIsNamedFor) {
  const std::vector<std::string> shaders = StagedFiles({".cso"});
  ASSERT_GE(shaders.size(), 2u);
  Problems problems;
  for (const std::string& file : shaders) {
    const std::string source = FileText(file);
    const std::optional<ShaderStage> stage = content_check::DeclaredStageOf(source);
    // A file without a usable stage is reported, and no shader creation is tried for it.
    if (!stage) {
      problems.push_back(file + ": declares no stage the renderer draws with");
      continue;
    }
    // E_FAIL is the starting value, so any stage the switch does not handle counts as a failure.
    HRESULT hr = E_FAIL;
    switch (*stage) {
      case ShaderStage::Vertex: {
        ComPtr<ID3D11VertexShader> shader;
        hr = device->CreateVertexShader(source.data(), source.size(), nullptr, &shader);
        break;
      }
      case ShaderStage::Geometry: {
        ComPtr<ID3D11GeometryShader> shader;
        hr = device->CreateGeometryShader(source.data(), source.size(), nullptr, &shader);
        break;
      }
      case ShaderStage::Pixel: {
        ComPtr<ID3D11PixelShader> shader;
        hr = device->CreatePixelShader(source.data(), source.size(), nullptr, &shader);
        break;
      }
    }
    // StagePragmaName gives the stage's name for the message.
    if (FAILED(hr)) problems.push_back(file + ": does not compile as a " + StagePragmaName(*stage) + " shader");
  }
  // An element asking for one stage must name a shader object of that stage.
  for (const content_check::NamedFile& file : NamedFiles()) {
    // The last path segment is the element's own name, so "Actor/MeshRenderComponent/VertexShader"
    // gives "VertexShader". With no '/' at all, npos + 1 wraps to 0 and the whole string is kept.
    // An attribute entry such as "X@file" matches no stage element and is skipped.
    const std::string elementName = file.element.substr(file.element.find_last_of('/') + 1);
    const std::optional<ShaderStage> wanted = content_check::StageOfElement(elementName);
    if (!wanted) continue;
    // A missing file reads as empty text here. That file is also reported by the existence test.
    const std::optional<ShaderStage> declared = content_check::DeclaredStageOf(FileText(file.path));
    // Comparing the optionals treats "no declared stage" as different from any wanted stage, so
    // that case is reported too.
    if (declared != wanted) {
      problems.push_back(file.namedBy + ": <" + file.element + "> names \"" + file.path + "\", which is no " +
                         StagePragmaName(*wanted) + " shader object");
    }
  }
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST_F(ContentCheckTest, EverySpriteFontLoads) {
  const std::vector<std::string> fonts = StagedFiles({".spritefont", ".sprite"});
  ASSERT_GE(fonts.size(), 2u);
  Problems problems;
  for (const std::string& file : fonts) {
    // The SpriteFont constructor throws when the file does not load, and the exception's message
    // goes into the problem.
    try {
      DirectX::SpriteFont font(device, Wide(file).c_str());
      // A font that loads but lacks 'A', or has no positive line spacing, is reported separately
      // from one that does not load.
      if (!font.ContainsCharacter(L'A') || font.GetLineSpacing() <= 0.0f) {
        problems.push_back(file + ": loads without the letter A or a line height");
      }
    } catch (const std::exception& error) {
      problems.push_back(file + ": does not load (" + error.what() + ")");
    }
  }
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The element `tag` with the chain of elements `path` below it, the last one
// carrying `text` and every attribute the readers use set to "7".
std::unique_ptr<TiXmlElement> SettingElement(const std::string& tag, const std::string& path, const char* text) {
  // Builds one element per '/'-separated segment, each nested in the previous one. For example,
  // tag "LightRenderComponent" with path "Light/Ambient" gives
  // <LightRenderComponent><Light><Ambient/></Light></LightRenderComponent>.
  auto root = std::make_unique<TiXmlElement>(tag);
  TiXmlElement* at = root.get();
  for (std::string rest = path; !rest.empty();) {
    const std::size_t slash = rest.find('/');
    // LinkEndChild takes ownership of the new element and returns it, so the chain is owned by
    // `root`.
    at = static_cast<TiXmlElement*>(at->LinkEndChild(new TiXmlElement(rest.substr(0, slash))));
    // Once there is no slash left, the last segment has been used and the loop ends.
    rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
  }
  // An empty path yields the bare component element, with no text and no attributes.
  if (at == root.get()) return root;
  // A null text leaves the innermost element empty. That gives the "parents only" element the
  // comparison starts from.
  if (text != nullptr) at->LinkEndChild(new TiXmlText(text));
  for (const char* name : {"x", "y", "z", "r", "g", "b", "a", "From", "To", "FrameTime", "const", "linear", "exp",
                           "range", "spot", "yaw", "pitch", "roll"}) {
    // Every attribute name in the list is set, so that a reader of any of them sees a value.
    at->SetAttribute(name, "7");
  }
  return root;
}

// The bytes of a component of type T after reading the element.
template <typename T>
std::vector<unsigned char> StateAfterReading(TiXmlElement& element) {
  // Each read starts from a freshly default-constructed component, so two reads of the same
  // element are comparable.
  auto component = std::make_unique<T>();
  component->VReadXml(&element);
  const auto* bytes = reinterpret_cast<const unsigned char*>(component.get());
  // Copies the object's raw bytes, padding included. The caller filters out bytes that vary
  // between identical reads.
  return std::vector<unsigned char>(bytes, bytes + sizeof(T));
}

// Every setting element listed for T is one its reader reads: written with a
// value, it leaves the component in another state than the element's parents
// alone do. Bytes that differ between two reads of the same element (pointers
// into the object or the heap, padding) say nothing and are left out.
template <typename T>
void CheckListedSettingsAreRead(Problems& problems) {
  // The list the factory's check relies on. This test checks that it matches what VReadXml reads.
  const std::vector<std::string>& listed = T::g_SettingElements;
  for (const std::string& path : listed) {
    // An element that holds others is read when they are.
    if (std::any_of(listed.begin(), listed.end(),
                    [&path](const std::string& other) { return other.rfind(path + "/", 0) == 0; })) {
      continue;
    }
    const std::size_t slash = path.rfind('/');
    // The parents of "Light/Ambient" are "Light". A top-level setting such as "Scale" has no
    // parents, and its baseline is the bare component.
    const std::string parents = slash == std::string::npos ? "" : path.substr(0, slash);
    const std::unique_ptr<TiXmlElement> without = SettingElement(T::g_Name, parents, nullptr);
    const std::vector<unsigned char> first = StateAfterReading<T>(*without);
    // Two reads of the same element mark the bytes that vary on their own, such as heap pointers
    // and padding.
    const std::vector<unsigned char> second = StateAfterReading<T>(*without);
    bool read = false;
    // Sample values of several kinds (number, boolean, keyword, path, name) are tried in turn
    // until one of them changes the component.
    for (const char* text : {"7", "0", "TRUE", "FALSE", "auto", "data/models/crate.obj", "GeoGravity", "x"}) {
      const std::unique_ptr<TiXmlElement> with = SettingElement(T::g_Name, path, text);
      const std::vector<unsigned char> state = StateAfterReading<T>(*with);
      // A byte counts only if it was stable across the two baseline reads and differs after
      // reading the setting. The loop stops at the first such byte.
      for (std::size_t i = 0; i < state.size() && !read; ++i) read = first[i] == second[i] && state[i] != first[i];
      if (read) break;
    }
    if (!read) problems.push_back(T::g_Name + ": <" + path + "> is listed, but reading it changes nothing");
  }
}

// The lists the check trusts are the readers' own: no listed element is one
// its reader ignores, which would let a misplaced setting pass unread.
TEST_F(ContentCheckTest, EveryListedSettingElementIsReadByItsComponent) {
  // One call per component type whose setting list the factory check relies on.
  Problems problems;
  CheckListedSettingsAreRead<TransformComponent>(problems);
  CheckListedSettingsAreRead<MeshComponent>(problems);
  CheckListedSettingsAreRead<MeshRenderComponent>(problems);
  CheckListedSettingsAreRead<MeshRenderLightComponent>(problems);
  CheckListedSettingsAreRead<LightRenderComponent>(problems);
  CheckListedSettingsAreRead<SkyRenderComponent>(problems);
  CheckListedSettingsAreRead<SmokeComponent>(problems);
  CheckListedSettingsAreRead<StatsRenderComponent>(problems);
  CheckListedSettingsAreRead<CharacterStatsComponent>(problems);
  CheckListedSettingsAreRead<DropComponent>(problems);
  CheckListedSettingsAreRead<EnemyComponent>(problems);
  CheckListedSettingsAreRead<MemoComponent>(problems);
  CheckListedSettingsAreRead<OrientationRelationComponent>(problems);
  CheckListedSettingsAreRead<PersTextureAnimStateComponent>(problems);
  CheckListedSettingsAreRead<SpawnComponent>(problems);
  CheckListedSettingsAreRead<SpawnRelationComponent>(problems);
  CheckListedSettingsAreRead<TimeOutParticleComponent>(problems);
  CheckListedSettingsAreRead<ParticleComponent>(problems);
  CheckListedSettingsAreRead<ParticleContactGeneratorComponent>(problems);
  CheckListedSettingsAreRead<ParticleForceGeneratorComponent>(problems);
  CheckListedSettingsAreRead<PhysicsComponent>(problems);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The check itself: a misspelt setting element or an unknown component tag in
// an actor fails it, naming the file and the element, while every element the
// readers know passes.
TEST_F(ContentCheckTest, AMisspeltSettingOrUnknownComponentIsNamedWithItsFile) {
  TiXmlDocument document;
  document.Parse(R"(<Actor type="Prop">
    <TransformComponent><Position x="1" y="0" z="0"/></TransformComponent>
    <MeshComponent><Objj>data/models/crate.obj</Objj></MeshComponent>
    <MeshRendrComponent/>
    <LightRenderComponent><Light type="PointLight"><Ambient r="1"/><Diffusse r="1"/></Light></LightRenderComponent>
    <PhysicsComponent><RigidBodyTransform><Position x="0"/></RigidBodyTransform></PhysicsComponent>
  </Actor>)");
  ASSERT_FALSE(document.Error()) << document.ErrorDesc();
  Problems problems;
  content_check::CheckActorElement(*factory, *document.RootElement(), "data/actors/bad.xml", problems);
  // Exactly three faults are expected: <Objj>, <MeshRendrComponent> and <Light/Diffusse>.
  // Position, Light/Ambient and RigidBodyTransform/Position must all pass.
  ASSERT_EQ(problems.size(), 3u) << Joined(problems);
  // Every problem starts with the file name that was passed in, and they come in document order,
  // which the indexed checks below rely on.
  for (const std::string& problem : problems) EXPECT_EQ(problem.rfind("data/actors/bad.xml: ", 0), 0u) << problem;
  EXPECT_NE(problems[0].find("<MeshComponent> has no setting element <Objj> (line 3)"), std::string::npos)
      << problems[0];
  EXPECT_NE(problems[1].find("no component is called <MeshRendrComponent>"), std::string::npos) << problems[1];
  EXPECT_NE(problems[2].find("<LightRenderComponent> has no setting element <Light/Diffusse>"), std::string::npos)
      << problems[2];
}

}  // namespace
