#pragma once

// Every message box of the program goes through here, so that a test can
// answer them without a window appearing. The caption is "Gridmark" unless a
// message names another.

#include <QMessageBox>
#include <QString>

#include <functional>

struct AppMessage {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    // Behind the box's "Show Details..." button, when there is any.
    QString details;
    // The button Enter presses; none leaves it to the message box.
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};

using AppMessageHandler =
    std::function<QMessageBox::StandardButton(QWidget* parent, const AppMessage& message)>;

// Shows the message modally and answers the button pressed.
QMessageBox::StandardButton showMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                        const QString& caption = QStringLiteral("Gridmark"),
                                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A message with details the user may want to keep (the rows a file import
// skipped): text and details can be selected and copied.
QMessageBox::StandardButton showDetailedMessage(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                                const QString& details);

// Replaces how messages are shown; an empty handler restores the message
// box. Answers the handler it replaced.
AppMessageHandler setAppMessageHandler(AppMessageHandler handler);
