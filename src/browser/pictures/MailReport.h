#pragma once

namespace halvorn {

class AlertPresenter;
struct MailResult;

// Tells the user when a mail did not reach a mail client: where the message was saved instead,
// or why it could not be. Nothing when the mail client took it.
void presentMailFailure(AlertPresenter& alerts, const MailResult& result);

}  // namespace halvorn
