/*
 * Clears the forced-ticket flag after a successful login, once Init has subscribed to the
 * notification center; a failed login leaves it set.
 */
#include "app/SessionDataHelper.h"

#include "app/HelperLocator.h"

namespace tamrik {

void SessionDataHelper::Init() {
    if (m_initialised) return;
    m_initialised = true;
    HelperLocator::GetNotificationCenter().OnHollinLoginFinished.Add(this, [this](bool success) { OnLoginFinished(success); });
}

void SessionDataHelper::OnLoginFinished(bool success) {
    if (success && ForceSendTicket) ForceSendTicket = false;
}

}  // namespace tamrik
