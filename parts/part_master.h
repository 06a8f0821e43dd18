// What the parts master form stands on below the screen: the business
// object of a part row and the data environment of pt001.
#pragma once

#include "framework/vbizness.h"

namespace torq::parts {

// The business object of the parts master (pt001). A new row takes the
// connected company's code and the status "STANDARD"; a deleted row leaves by the removal
// convention: its company code is blanked in the same unit as the delete, so that the unique order
// on company + part number lets the number be added again.
class partbizobj : public framework::vbizobj {
    Q_OBJECT
  public:
    explicit partbizobj(QObject* parent = nullptr) : framework::vbizobj(parent) {}
    void onnew() override;
    int Delete() override;
};

// The name of the parts master's data environment (the one cursor pt001).
inline constexpr const char* kPartsMasterEnvironment = "Parts_Master";

// Registers partbizobj, the cursor class pt001 and the environment
// Parts_Master with the program's object registry; safe to call more than
// once.
void addPartsMasterClasses();

}  // namespace torq::parts
