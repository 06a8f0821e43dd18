// The grid-cell rules: sign-aware bounds of receipts and payments, the
// receiving and order-line quantities, labour hours, approval and transport.
#include "shell/grid_cells.h"

#include "platform/value/utf8.h"

namespace torq::shell {

namespace {

const Decimal kZero;

Decimal money(const Decimal& v) {
    return v.rounded(2);
}
Decimal quantity(const Decimal& v) {
    return v.rounded(0);
}

// A debit row's amount cut to what the receipt has left after the other
// selected rows, never below 0.
Decimal cutToReceipt(const Decimal& amount, const Decimal& receiptAmount,
                     const Decimal& otherApplied) {
    if (otherApplied + amount <= receiptAmount) return amount;
    const Decimal left = receiptAmount - otherApplied;
    return left < kZero ? kZero : left;
}

}  // namespace

Decimal boundedAmount(const Decimal& amount, const Decimal& balance) {
    if (balance >= kZero) return amount < kZero || amount > balance ? balance : amount;
    return amount < balance || amount > kZero ? balance : amount;
}

void ar5AmountLeft(PaymentRow& row, const Decimal& edited, const Decimal& receiptAmount,
                   const Decimal& otherApplied) {
    row.c8 = boundedAmount(money(edited), row.c9);
    if (row.c9 >= kZero) row.c8 = cutToReceipt(row.c8, receiptAmount, otherApplied);
}

void ar5SelectChanged(PaymentRow& row, const Decimal& receiptAmount, const Decimal& otherApplied) {
    if (row.c1 && !row.dirty) {
        row.c8 = row.c9;
        if (row.c9 >= kZero) row.c8 = cutToReceipt(row.c8, receiptAmount, otherApplied);
        row.dirty = true;
    } else if (!row.c1 && row.dirty) {
        row.c8 = kZero;
        row.c11 = kZero;
        row.dirty = false;
    }
}

ReceiptControls receiptControls(const ReceiptState& state) {
    ReceiptControls c;
    c.txtapplied = state.receiptAmount - state.applied;
    if (state.applyCreditNote || state.applyOnAccount) {
        c.saveAndReceipt = true;
        c.ledger = false;
    } else if (state.receiptAmount > kZero && c.txtapplied.isZero()) {
        c.saveAndReceipt = true;
        if (utf8::trim(state.userId) == "SUPERVISOR" || state.position43) c.ledger = true;
    } else {
        c.saveAndReceipt = false;
        c.ledger = false;
    }
    return c;
}

void pa5AmountLeft(PaymentRow& row, const Decimal& edited) {
    row.c8 = money(edited);
    if (row.c9 >= kZero) {
        if (row.c8 < kZero || row.c8 > row.c9) {
            row.c8 = row.c9;
            row.c11 = kZero;
        } else if (row.c1) {
            row.c11 = row.c9 - row.c8;
        }
    } else {
        row.c8 = boundedAmount(row.c8, row.c9);
    }
}

namespace {

void payTick(PaymentRow& row, const Decimal& discount) {
    if (row.c1 && !row.dirty) {
        row.c8 = boundedAmount(row.c9 - discount, row.c9);
        row.c11 = row.c9 - row.c8;
        row.dirty = true;
    } else if (!row.c1 && row.dirty) {
        row.c8 = kZero;
        row.c11 = kZero;
        row.dirty = false;
    }
}

}  // namespace

void pa5SelectChanged(PaymentRow& row) {
    payTick(row, row.c14);
}

void pa5aSelectChanged(PaymentRow& row) {
    payTick(row, row.c11);
}

bool pa5ApplyBoxesEnabled(bool applyCreditNote, bool applyOnAccount, bool applyPaymentCustomer,
                          const Decimal& paymentAmount) {
    if (applyCreditNote || applyOnAccount) return true;
    if (applyPaymentCustomer) return false;
    return paymentAmount.isZero();
}

void part56SelectChanged(ReceivingRow& row, const std::vector<OrderLine>& lines, bool option2,
                         Date today) {
    if (row.po200 && !row.dirty) {
        for (const OrderLine& line : lines) {
            if (line.deleted) continue;
            if (!line.po207.isZero() && line.po208.isZero()) continue;  // received in full
            if (line.po202 != row.po202) continue;
            if (option2) {
                row.po207 = kZero;
            } else if (!line.po208.isZero()) {
                row.po207 = line.po208;
            } else {
                row.po207 = line.po206;
            }
            row.po208 = kZero;
            row.po212 = today;
            row.dirty = true;
            return;
        }
    } else if (!row.po200 && row.dirty) {
        for (const OrderLine& line : lines) {
            if (line.deleted || line.po202 != row.po202) continue;
            row.po207 = line.po207;
            row.po208 = line.po208;
            break;
        }
        row.po212 = Date();
        row.dirty = false;
    }
}

void part56ReceivedLeft(ReceivingRow& row, const Decimal& edited, bool option3) {
    if (!row.po200) return;
    row.po207 = quantity(edited);
    if (option3 || row.po207 + row.oldpo207 > row.po206)
        row.po208 = kZero;
    else
        row.po208 = row.po206 - row.po207 - row.oldpo207;
}

void oefrmSelectChanged(ProductLineRow& row, bool option47) {
    if (row.oe400 && !row.dirty) {
        if (row.oldoe407.isZero()) return;
        row.oeorder = option47 ? kZero : row.oldoe407;
        row.oebackorder = kZero;
        row.dirty = true;
    } else if (!row.oe400 && row.dirty) {
        row.oeorder = row.oldoeorder;
        row.oebackorder = row.oldoebackorder;
        row.dirty = false;
    }
}

void oefrmOrderLeft(ProductLineRow& row, const Decimal& edited) {
    if (!row.oe400) return;
    row.oeorder = edited;
    row.oebackorder = row.oeorder + row.oldoeorder <= row.oe407
                          ? row.oe407 - row.oeorder - row.oldoeorder
                          : kZero;
}

void oelaborSelectChanged(LabourLineRow& row) {
    if (row.oe200 == row.dirty) return;
    row.oehrs = kZero;
    row.dirty = row.oe200;
}

std::optional<Decimal> tmfrmSelectChanged(PunchRow& row) {
    if (!row.tm100 || !row.tmapprovedhrs.isZero()) return std::nullopt;
    row.tmapprovedhrs = row.tm105;
    return row.tmapprovedhrs;
}

Decimal tmfrmApprovedLeft(PunchRow& row, const Decimal& edited) {
    row.tmapprovedhrs = money(edited);
    return row.tmapprovedhrs;
}

std::string transportQuestion(const std::string& transportId) {
    return "DO YOU WISH TO \"REMOVE\" THE SELECTED VEHICLE FROM TRANSPORT ID: " +
           std::string(utf8::trim(transportId)) + "?";
}

bool transportAsks(const TransportRow& row) {
    return !utf8::trim(row.ve1f5).empty();
}

bool ve9Answered(TransportRow& row, bool yes) {
    row.checked = false;
    if (yes) row.ve1f5.clear();
    return yes;
}

}  // namespace torq::shell
