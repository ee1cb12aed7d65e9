#include "AppMessage.h"

#include <utility>

namespace {

AppMessageHandler& handlerSlot()
{
    static AppMessageHandler handler;
    return handler;
}

QMessageBox::StandardButton show(QWidget* parent, const AppMessage& message, bool selectable)
{
    if (const AppMessageHandler& handler = handlerSlot())
        return handler(parent, message);
    QMessageBox box(message.icon, message.caption, message.text, message.buttons, parent);
    if (selectable)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (!message.details.isEmpty())
        box.setDetailedText(message.details);
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons, const QString& caption,
                                        QMessageBox::StandardButton defaultButton)
{
    return show(parent, AppMessage{icon, caption, text, buttons, {}, defaultButton}, false);
}

QMessageBox::StandardButton showDetailedMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                                const QString& details)
{
    return show(parent, AppMessage{icon, QStringLiteral("Gridmark"), text, QMessageBox::Ok, details}, true);
}

AppMessageHandler setAppMessageHandler(AppMessageHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}
