// The table of timed events: every event definition, from the back end's list or made on the
// device, becomes one row with an absolute end time and an eligibility flag; eligible rows go
// to the event hub, and the back end's list drops the stored events it no longer sends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/EventDAO.h"
#include "engine/StaticState.h"
#include "messages.pb.h"

namespace tamrik {

class EventDataHelper {
public:
    static constexpr char Deliminator = ':';

    static EventDataHelper& Instance();
    static void ResetStatics();

    // The back end's whole list: each stored in order, then the stored rows it no longer
    // names are let go (events made on the device excepted). Returns the types of the rows
    // that were new or changed and went to their managers, in the list's order, each once.
    // An event that cannot be stored is logged and not taken up; then nothing is let go this
    // time, and allStored (when given) is set false.
    std::vector<int32_t> UpdateEventsFromBackend(const std::vector<zorbel::protobuf::message::EventData>& events,
                                                 bool* allStored = nullptr);
    // Events made on the device: stored the same way, nothing reconciled.
    // False (logged) when they could not be stored; an event not stored is not started.
    bool UpdateLocalEventsFromBackend(const std::vector<zorbel::protobuf::message::EventData>& events);
    void CreateEventEntity(const EventEntity& row);
    // False (logged) when the row could not be stored; the stored one stays as it was (the
    // manager's copy in memory holds the change for this run).
    bool UpdateEventEntity(const EventEntity& row);
    // False (logged) when the row could not be removed; it then stays as it was.
    bool RemoveEvent(int32_t id);
    bool UpdateEventEligibleStatus(int32_t id, bool eligible);  // false (logged) when refused
    std::vector<EventEntity> GetAllEligibleEvents();
    std::vector<EventEntity> GetAllEvents();
    std::optional<EventEntity> Find(int32_t id);
    void Reset();

    // Whether the definition is offered to this player on this build (public for the rules
    // that ask before they build an event).
    static bool IsEligible(const zorbel::protobuf::message::EventData& data);

private:
    // The types of the rows taken up, each once.
    // With allStored each event is stored on its own, a refused one logged and allStored set
    // false; without it the first failure throws.
    std::vector<int32_t> Store(const std::vector<zorbel::protobuf::message::EventData>& events, std::string* receivedIds,
                               bool* allStored);
    void StoreOne(const zorbel::protobuf::message::EventData& data, bool fromBackend, std::vector<int32_t>& taken);
    static bool IsNewOrChanged(const std::optional<EventEntity>& stored, const zorbel::protobuf::message::EventData& data);
    void ReconcileEvents(const std::string& receivedIds);

    EventDAO m_dao;
};

TAMRIK_RESET_STATICS(EventDataHelper);

}  // namespace tamrik
