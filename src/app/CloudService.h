// The cloud service the native tools start: the account's backup record "CloudUser" in the
// platform's cloud key-value store. The back end brings the full service (the account record,
// switching users); this build's reader does what the game does with the record until then:
// it asks for the record once, and a non-empty record read while the player has a user id is
// reported as the analytics event "CloudBackup".
#pragma once

#include <string>

namespace tamrik {

class ICloudService {
public:
    virtual ~ICloudService() = default;
    // Writes an empty record.
    virtual void ClearCloudData() = 0;
};

class CloudService : public ICloudService {
public:
    static constexpr const char* kCloudKey = "CloudUser";

    CloudService();
    void ClearCloudData() override;
    // What arrived for the record (called with the platform's text).
    void OnRecordRead(const std::string& record);
};

}  // namespace tamrik
