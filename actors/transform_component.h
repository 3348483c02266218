#pragma once
// An actor's place in the world: position, yaw-pitch-roll and scale, kept as one
// row-vector world matrix built as rotation x scale x translation.
#include <string>
#include <vector>

#include "actors/actor_component.h"
#include "platform/math/directx_math.h"

class TransformComponent : public ActorComponent {
 public:
  static const std::string g_Name;
  // The child elements its reader knows, each as its path below the component's element.
  static const std::vector<std::string> g_SettingElements;

  TransformComponent();
  explicit TransformComponent(TiXmlElement* element);
  ~TransformComponent() override;

  bool VReadXml(TiXmlElement* element) override;
  TiXmlElement* VWriteXml() override;
  const std::string& VGetComponentName() const override { return g_Name; }

  DirectX::XMFLOAT3 GetPosition() const;
  // (x, y, z, 1).
  DirectX::XMVECTOR GetPositionVector() const;
  // The whole fourth row, w as stored.
  DirectX::XMFLOAT4 GetPosition4() const;

  // The scale of the last rebuild; a whole-matrix write does not update it.
  DirectX::XMFLOAT3 GetScale() const;
  DirectX::XMVECTOR GetScaleVector() const;

  const DirectX::XMFLOAT4X4* GetTransform() const { return &m_transform; }
  DirectX::XMMATRIX GetTransformMatrix() const;

  // Radians (x yaw, y pitch, z roll), read back from the matrix.
  DirectX::XMFLOAT3 GetYawPitchRoll() const;
  DirectX::XMVECTOR GetYawPitchRollVector() const;

  DirectX::XMFLOAT3 GetForward() const;
  DirectX::XMFLOAT4 GetForward4() const { return m_forward; }
  DirectX::XMVECTOR GetForwardVector() const;
  DirectX::XMFLOAT3 GetRight() const;
  DirectX::XMFLOAT4 GetRight4() const { return m_right; }
  DirectX::XMVECTOR GetRightVector() const;
  DirectX::XMFLOAT3 GetUp() const;
  DirectX::XMFLOAT4 GetUp4() const { return m_up; }
  DirectX::XMVECTOR GetUpVector() const;
  // The forward axis turned by the matrix's rotation and scale, without its translation.
  DirectX::XMFLOAT3 GetLookDirection() const;
  DirectX::XMVECTOR GetLookDirectionVector() const;

  // Fourth row := (x, y, z, 1).
  void SetPositionVector(DirectX::XMVECTOR position);
  // Fourth row := (x, y, z, w) as passed.
  void SetPositionVector4(DirectX::XMVECTOR position);
  void SetPosition(const DirectX::XMFLOAT3& position);
  void SetPosition(const DirectX::XMFLOAT4& position);
  // Fourth row := the given matrix's fourth row; rotation and scale stay.
  void SetPositionFromMatrix(const DirectX::XMFLOAT4X4& matrix);

  // Stores the scale and rebuilds the matrix with the current position and angles.
  void SetScale(const DirectX::XMFLOAT3& scale);
  // The scale field only; the matrix is not rebuilt.
  void SetScale(const DirectX::XMFLOAT4& scale);
  void SetScale(DirectX::XMVECTOR scale);

  // The scale field is left alone.
  void SetTransform(const DirectX::XMFLOAT4X4& transform);
  void SetTransformMatrix(DirectX::XMMATRIX transform);

  // Radians (x yaw, y pitch, z roll); rebuilds with the current position and scale field.
  void SetYawPitchRoll(const DirectX::XMFLOAT3& yawPitchRoll);
  void SetYawPitchRollDegrees(const DirectX::XMFLOAT3& yawPitchRollDegrees);

 private:
  static constexpr DirectX::XMFLOAT4 kDefaultForward{0.0f, 0.0f, 1.0f, 0.0f};
  static constexpr DirectX::XMFLOAT4 kDefaultUp{0.0f, 1.0f, 0.0f, 0.0f};
  static constexpr DirectX::XMFLOAT4 kDefaultRight{1.0f, 0.0f, 0.0f, 0.0f};

  bool InitTransformFromXml(TiXmlElement* element);
  void Rebuild(const DirectX::XMFLOAT3& position, const DirectX::XMFLOAT3& yawPitchRoll,
               const DirectX::XMFLOAT3& scale);

  DirectX::XMFLOAT4X4 m_transform;
  DirectX::XMFLOAT4 m_forward = kDefaultForward;
  DirectX::XMFLOAT4 m_up = kDefaultUp;
  DirectX::XMFLOAT4 m_right = kDefaultRight;
  DirectX::XMFLOAT4 m_scale{1.0f, 1.0f, 1.0f, 1.0f};
};
