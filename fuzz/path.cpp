// The path file reader: parse, the checks of its points and places, the sampling of every
// path (refused when a sample is not a number) and the crossing grid, on any bytes.
#include "FuzzSupport.h"
#include "core/LogManager.h"
#include "engine/Resources.h"
#include "level/LevelFiles.h"
#include "level/WMetaData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietEngine();
    tamrik::LogManager::Enabled = false;
    const int index = 9100;
    engine::Resources::SetOverride(tamrik::LevelFiles::PathResource(index), fuzz::Text(data, size));
    const std::optional<tamrik::LevelElements> elements = tamrik::WMetaData::LoadLevelElements(index);
    if (!elements) return 0;
    const auto samples = tamrik::WMetaData::SampleLevelPaths(index, *elements);
    if (!samples) return 0;
    for (const tamrik::PathSamples& path : *samples) (void)tamrik::WMetaData::FindPathCrossings(path);
    for (const auto& p : elements->shooterPositions) (void)tamrik::WMetaData::ShooterPlaceToWorld(p);
    for (const auto& p : elements->flowerCoordinates) (void)tamrik::WMetaData::FlowerPlaceToWorld(p);
    return 0;
}
