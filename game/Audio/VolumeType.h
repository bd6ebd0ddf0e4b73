#pragma once
// The two sound channels. The values are scene data and stay as they are.
namespace Audio {

enum class VolumeType { Music = 0, SFX = 1 };

} // namespace Audio
