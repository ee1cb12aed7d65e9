#pragma once

// "Report Wizard": a report definition made or changed page by page. Every
// page, button state, check and message comes from ReportWizard; the dialog
// fills its controls from the wizard after each gesture, hands the controls
// back before a button does its work, and shows the message a refusal
// answers. Finished adds or saves the definition; Cancel (Escape, the close
// box) drops a new one and reads an edited one back from the report file.
// Afterwards groupOut() names the report tree's group to refill, 0 for none.

#include "reports/ReportWizard.h"

#include <QDialog>

#include <array>

class DragList;
class HdlDragDrop;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTreeWidget;
class Singleton;
class WebBrowser;

class TformReportIO : public QDialog {
    Q_OBJECT

public:
    TformReportIO(Singleton& registry, HdlDragDrop& dragDrop, ReportWizard::Mode mode, QWidget* parent = nullptr);
    ~TformReportIO() override;

    // Says why the wizard cannot begin (nothing to edit, no report id) instead
    // of opening.
    int exec() override;

    const ReportWizard& wizard() const { return m_wizard; }
    int groupOut() const { return m_wizard.groupOut(); }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildNewIntro();
    QWidget* buildEditIntro();
    QWidget* buildName();
    QWidget* buildPlayerRows();
    QWidget* buildTeamRows();
    QWidget* buildPack();
    QWidget* buildColumns();
    QWidget* buildHeaderIntro();
    QWidget* buildHeader();
    QWidget* buildSort();
    QWidget* buildFinished();
    void registerDrags();

    // The page's choices into the wizard, as the user left them.
    void keepControls();
    // The wizard's state into the title, the page, its controls and buttons.
    void showWizard();
    void showPage();
    void showButtons();
    void fillReportList(QTreeWidget* list, const std::vector<ReportWizard::Entry>& entries, int current);
    void showColumns(int selected);
    void showHeader(int selectedSection);
    void showAvailable();

    void pressNext();
    void pressBack();
    void pressFinish();
    void chooseEdit();
    void addColumn();
    void removeColumn();
    void moveColumn(bool up);
    void addPackMember();
    void removePackMember();
    void movePackMember(bool up);
    void addSection();
    void removeSection();
    void keepSectionText();
    void keepCaption();
    void chooseSortItem(int level);
    void previewHeader();

    Singleton& m_registry;
    HdlDragDrop& m_dragDrop;
    ReportWizard m_wizard;
    RuleResult m_started;
    bool m_showing = false;
    int m_shownPage = -1;

    QLabel* m_labelSectionTitle = nullptr;
    QStackedWidget* m_bookAreas = nullptr;
    QPushButton* m_btnBack = nullptr;
    QPushButton* m_btnNext = nullptr;
    QPushButton* m_btnFinish = nullptr;
    QPushButton* m_btnCancel = nullptr;

    QButtonGroup* m_reportType = nullptr;
    QTreeWidget* m_listEdit = nullptr;
    QButtonGroup* m_editAreas = nullptr;
    std::array<QRadioButton*, 5> m_radioEdit{};
    QLineEdit* m_editName = nullptr;
    QLineEdit* m_editHeader = nullptr;

    QButtonGroup* m_playerGroup = nullptr;
    QButtonGroup* m_playerSet = nullptr;
    QRadioButton* m_radioPlayerRowFantGroup = nullptr;
    QComboBox* m_comboPosition = nullptr;
    QComboBox* m_comboNFLTeam = nullptr;
    QComboBox* m_comboFantTeam = nullptr;
    std::vector<int> m_nflTeams;

    QButtonGroup* m_teamGroup = nullptr;
    QRadioButton* m_radioTeamRowFant = nullptr;
    QRadioButton* m_radioTeamRowDiv = nullptr;
    QComboBox* m_comboTeamRowFant = nullptr;
    QComboBox* m_comboTeamRowDiv = nullptr;

    DragList* m_listPackSelected = nullptr;
    DragList* m_listPackAvail = nullptr;

    QComboBox* m_comboDataCategory = nullptr;
    DragList* m_listDataAvailable = nullptr;
    DragList* m_listDataSelected = nullptr;
    QPushButton* m_btnDataAdd = nullptr;
    QCheckBox* m_checkOutputTotals = nullptr;

    WebBrowser* m_webBrowseHeader = nullptr;
    QTabWidget* m_pageColHdr = nullptr;
    DragList* m_listHdrSection = nullptr;
    DragList* m_listHdrSectionData = nullptr;
    QLineEdit* m_editHdrSectionText = nullptr;
    QTreeWidget* m_listHdrData = nullptr;
    QLineEdit* m_editHdrDataText = nullptr;

    std::array<QComboBox*, ReportWizard::kSortLevels> m_comboSortData{};
    std::array<QComboBox*, ReportWizard::kSortLevels> m_comboSortOrder{};
};
