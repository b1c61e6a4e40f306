/*
 * Turns a mail's outcome into at most one alert, with the error as its text and the saved path
 * added when there is one.
 */
#include "browser/pictures/MailReport.h"

#include "platform/QtStringTable.h"
#include "toolkit/Alerts.h"
#include "toolkit/ShareMail.h"

namespace halvorn {

void presentMailFailure(AlertPresenter& alerts, const MailResult& result) {
  if (result.outcome == MailResult::Outcome::HandedToMailClient) return;
  QString text = result.error;
  if (result.outcome == MailResult::Outcome::SavedToFile) {
    // Both values go into one arg call, so a "%2" inside the error text is not taken for the
    // path's place.
    text = localized("mail", "%1 The message was saved as %2.").arg(result.error, result.savedPath);
  }
  alerts.present(
      {localized("mail", "Cannot send e-mail."), text, localized("mail", "OK"), {}, false}, {});
}

}  // namespace halvorn
