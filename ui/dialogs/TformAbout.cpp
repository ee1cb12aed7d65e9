/*
 * The about box builds its panel, texts and OK button once, then starts a timer owned by the
 * dialog. The timer calls pulse every kPulseMs for as long as the dialog lives. pulse walks the
 * panel's frame width up and down between kThinnest and kThickest and flips its shadow at each
 * end, so the bevel seems to breathe.
 */
#include "dialogs/TformAbout.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TformAbout::TformAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("formAbout"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("panelPulse"));
    m_panel->setFixedSize(96, 96);
    m_panel->setFrameShape(QFrame::Panel);
    m_panel->setFrameShadow(QFrame::Sunken);
    // Starts thinnest and sunken, the state pulse counts up from.
    m_panel->setLineWidth(kThinnest);
    auto* mark = new QLabel(QStringLiteral("GM"), m_panel);
    QFont markFont = mark->font();
    markFont.setPointSize(markFont.pointSize() * 2);
    markFont.setBold(true);
    mark->setFont(markFont);
    mark->setAlignment(Qt::AlignCenter);
    auto* markLayout = new QVBoxLayout(m_panel);
    markLayout->addWidget(mark);

    auto* product = new QLabel(QStringLiteral("Gridmark"), this);
    product->setObjectName(QStringLiteral("labelProduct"));
    QFont productFont = product->font();
    productFont.setPointSize(productFont.pointSize() * 2);
    productFont.setBold(true);
    product->setFont(productFont);
    // The version is a string-literal macro pasted into the text.
    auto* version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(GRIDMARK_VERSION)), this);
    version->setObjectName(QStringLiteral("labelVersion"));
    auto* contact =
        new QLabel(QStringLiteral("Kelvane Software\n"
                                  "A league manager for head-to-head fantasy football.\n"
                                  "Questions and suggestions: see the README that came with the program."),
                   this);
    contact->setObjectName(QStringLiteral("labelContact"));

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addWidget(version);
    text->addSpacing(6);
    text->addWidget(contact);
    text->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(m_panel, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    // OK carries the accept role, so the box's accepted signal closes the dialog as accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    m_timer = new QTimer(this);
    m_timer->setInterval(kPulseMs);
    connect(m_timer, &QTimer::timeout, this, &TformAbout::pulse);
    m_timer->start();
}

void TformAbout::pulse()
{
    // Starting from width 1 with step 1, the width goes 2, 3 up to 13. At 13 the step turns to -1
    // and the shadow to raised, then the width runs 12 down to 1, where the step turns back to +1
    // and the shadow to sunken. Each end comes every 12 ticks, 900 ms.
    const int width = m_panel->lineWidth() + m_step;
    m_panel->setLineWidth(width);
    if (width >= kThickest || width <= kThinnest) {
        m_step = -m_step;
        m_panel->setFrameShadow(m_panel->frameShadow() == QFrame::Sunken ? QFrame::Raised : QFrame::Sunken);
    }
}
