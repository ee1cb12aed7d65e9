#include "AppMessage.h"

#include <utility>

namespace {

AppMessageHandler& handlerSlot()
{
    static AppMessageHandler handler;
    return handler;
}

} // namespace

QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons, const QString& caption,
                                        QMessageBox::StandardButton defaultButton)
{
    const AppMessage message{icon, caption, text, buttons, defaultButton};
    if (const AppMessageHandler& handler = handlerSlot())
        return handler(parent, message);
    QMessageBox box(message.icon, message.caption, message.text, message.buttons, parent);
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

AppMessageHandler setAppMessageHandler(AppMessageHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}
