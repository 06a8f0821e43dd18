// The screen registry behind the main-menu forms: each subsystem adds its
// screens (group, caption, access position, the form it opens) at start-up,
// and KOVI_FORM and MAIN_FORM show them as buttons by group. No name read
// from data reaches it; only compiled-in entries do.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace torq::framework {
struct AppGlobals;
}

namespace torq::shell {

// Which main-menu forms list an entry: the car, truck, recreational-vehicle
// and motorcycle dealers' KOVI_FORM, the marine dealers' MAIN_FORM, or both.
enum class MenuFamily { Both, Kovi, Main };

// The members an entry leaves out take their defaults, so that an entry
// names only what it needs.
struct ScreenEntry {
    QString group{};         // the main menu's page, e.g. "Accounting"
    QString caption{};       // the button's caption; "\<" marks the access letter
    int accessPosition = 0;  // position in gcaccessoptions that allows it; 0: every user
    QString formClass{};     // the form class DoForm opens, without an argument
    MenuFamily family = MenuFamily::Both;
    QString argument{};  // handed to the form; none when empty
    QString onChoice{};  // a form opened with the answer when it begins with "N"
};

class ScreenRegistry {
  public:
    // The program's registry.
    static ScreenRegistry& global();

    // Adds an entry at the end of its group; an entry of the same family,
    // group and caption (compared without regard to case) is replaced in
    // place, so a car and a boat variant of one screen may share a caption.
    void add(const ScreenEntry& entry);
    void clear();

    // The groups that hold entries of a main-menu form, in the order their
    // first entry was added.
    QStringList groups(MenuFamily form) const;
    // The entries of one group for a main-menu form (Kovi or Main), in order.
    std::vector<ScreenEntry> entries(MenuFamily form, const QString& group) const;

    // True when the signed-in user may open the entry: no access position,
    // "1" at its position of gcaccessoptions, or the user "SUPERVISOR".
    static bool allowed(const ScreenEntry& entry, const framework::AppGlobals& globals);

  private:
    std::vector<ScreenEntry> entries_;
};

}  // namespace torq::shell
