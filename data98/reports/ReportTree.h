#pragma once

// The tree of everything the user can open: the welcome page, the site map
// and eight groups of reports, filled from the report definitions, the
// franchises, the NFL teams and their players. The desktop tree and the
// command line both show this model; a node turns into a generation request
// here.

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Singleton;
class Report;
class Team;
class Player;

class ReportTree {
public:
    enum Group : int {
        kWelcome = 0,
        kSiteMap = 1,
        kFranchiseReports = 2,
        kFranchiseOverview = 3,
        kPlayerReports = 4,
        kPlayerOverview = 5,
        kNflTeamOverview = 6,
        kSeasonOverview = 7,
        kReportPacks = 8,
        kMiscellaneous = 9,
        kGroupCount = 10,
    };

    // Images: folders 0 (1 when selected), leaves 2, players 4-10 by position.
    static constexpr int kFolderImage = 0;
    static constexpr int kOpenFolderImage = 1;
    static constexpr int kLeafImage = 2;
    static constexpr int kFirstPlayerImage = 4;

    static const char* const kGroupCaptions[kGroupCount];

    struct Node {
        std::string text;
        int image = kLeafImage;
        int selectedImage = kLeafImage;
        // The group a report, franchise, NFL team or player leaf stands for;
        // -1 for the top-level nodes and the NFL teams of the player overview.
        int group = -1;
        int playerId = -1;
        bool expanded = false;
        Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;

        bool isFolder() const { return image == kFolderImage || image == kOpenFolderImage; }
    };

    // What a generation request came to.
    struct Outcome {
        int result = 1;
        // Relative to the league folder (or the page folder's path joined
        // to it, when one was set); set when a file was written.
        std::string path;
        // A message the user must see (the request was refused, or the page
        // could not be written).
        std::string message;
        // The page could not be written (the message names it and says why);
        // nothing was left under its name.
        bool writeFailed = false;
        // "FILE: reason" of such a page, for a summary.
        std::string failure;
    };

    explicit ReportTree(Singleton& registry);
    ~ReportTree();
    ReportTree(const ReportTree&) = delete;
    ReportTree& operator=(const ReportTree&) = delete;

    void build();
    void refillGroup(int group);
    bool busy() const { return m_busy != 0; }

    const std::vector<std::unique_ptr<Node>>& topLevel() const { return m_top; }
    Node* groupNode(int group) const;
    Node* selected() const { return m_selected; }
    void setSelected(Node* node) { m_selected = node; }
    // The node at this path of texts from the top level; null when none.
    Node* find(const std::vector<std::string>& path) const;
    // Every node that stands for a report page, in tree order.
    std::vector<Node*> pageNodes() const;

    Report* definitionOf(const Node* node, int* group = nullptr) const;
    Team* franchiseOf(const Node* node) const;
    int nflTeamOf(const Node* node) const;
    Player* playerOf(const Node* node) const;
    std::string fileNameOf(const Node* node, int first, int last) const;
    // The node whose page a file is, whatever weeks it was written for:
    // `path` is relative to the page folder, as fileNameOf names it (UTF-8).
    // Null for any other file (a help page, the site map, a page of a node
    // that is gone).
    Node* nodeOfPage(const std::string& path) const;
    // False, with the message, when the node may not open now.
    bool mayExpand(const Node* node, std::string* message) const;

    Outcome generateNode(Node* node, int first, int last);
    Outcome generateSiteMap();

    // Where pages and the site map are written, and the site map looks for
    // pages: the league folder unless told. A window that only reads the
    // league writes its pages in a folder of its own, so that a page made
    // from the records as they were when it opened never replaces one the
    // league's writer made since.
    void setPageFolder(std::string folder) { m_pageFolder = std::move(folder); }
    const std::string& pageFolder() const { return m_pageFolder; }

    static constexpr const char* kSiteMapPath = "Report Site Map.htm";
    static constexpr const char* kNoScheduleMessage =
        "This report cannot be generated at this time. No head to head schedule available.";
    static constexpr const char* kNoFranchisesMessage =
        "Franchise are only available after adding franchises to the database.";

private:
    static Outcome pageNotWritten(const std::string& path, const std::string& reason);

    struct BusyScope {
        explicit BusyScope(int& counter) : m_counter(counter) { ++m_counter; }
        ~BusyScope() { --m_counter; }
        int& m_counter;
    };

    void fillGroup(Node& groupNode, int group);
    void addDefinitions(Node& parent, int group);
    Node& addChild(Node& parent, std::string text, int image, int selectedImage, int group);
    bool hasFranchises() const;

    // The page folder joined to a path relative to it.
    std::string inPageFolder(const std::string& path) const;

    // The definition a report that lives in code alone runs with: never in
    // the report file, made for the tree on first need.
    Report* codeOnlyDefinition(const std::string& name) const;

    Singleton& m_registry;
    mutable std::vector<std::unique_ptr<Report>> m_codeOnly;
    std::string m_pageFolder;
    int m_busy = 0;
    std::vector<std::unique_ptr<Node>> m_top;
    Node* m_selected = nullptr;
};
