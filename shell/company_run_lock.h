// A company's run lock: one session at a time runs a company's pass of a
// kind (a physical inventory pass, a follow-up letter run). The lock is the
// company's document-counter row bc001 of the kind's code, held locked
// while the lock lives, so it goes with the session that holds it, also
// when its process ends.
#pragma once

#include <string>
#include <string_view>

namespace torq::db {
class Session;
}

namespace torq::shell {

class CompanyRunLock {
  public:
    // Takes the row of company + `code` (added when missing); held() is
    // false when another session holds it.
    CompanyRunLock(db::Session& session, std::string_view company, std::string_view code);
    ~CompanyRunLock();
    CompanyRunLock(const CompanyRunLock&) = delete;
    CompanyRunLock& operator=(const CompanyRunLock&) = delete;

    bool held() const { return held_; }

  private:
    db::Session& session_;
    std::string alias_;
    bool held_ = false;
};

// True while another session holds the company's lock of `code`.
bool companyRunLocked(db::Session& session, std::string_view company, std::string_view code);

}  // namespace torq::shell
