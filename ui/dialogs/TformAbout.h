#pragma once

// The about box: the product, its version and where to find its makers, with
// a panel beside them whose bevel pulses.

#include <QDialog>

class QFrame;
class QTimer;

class TformAbout : public QDialog {
    Q_OBJECT

public:
    explicit TformAbout(QWidget* parent = nullptr);

    // One step of the pulse: the bevel grows or shrinks by one between 1
    // and 13, and at either end turns from lowered to raised or back.
    void pulse();

    static constexpr int kPulseMs = 75;
    static constexpr int kThinnest = 1;
    static constexpr int kThickest = 13;

private:
    QFrame* m_panel = nullptr;
    QTimer* m_timer = nullptr;
    int m_step = 1;
};
