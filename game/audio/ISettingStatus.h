#pragma once

namespace Generic {

// The three switches of the settings panel as the sound manager reads them on every call:
// 0 on, 1 off.
class ISettingStatus {
 public:
  virtual ~ISettingStatus() = default;
  virtual int SfxStatus() const = 0;
  virtual int MusicStatus() const = 0;
  virtual int HapticStatus() const = 0;
};

}  // namespace Generic
