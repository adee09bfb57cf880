#include "mi_dialogcalc.h"

#include <algorithm>
#include <cmath>

#include "calccheck.h"
#include "numbers.h"
#include "translation.h"

namespace marlevo::milling {

namespace {

// A number beyond the double range stops the calculation as an overflow.
double finite(double v) {
    if (!std::isfinite(v))
        calcFail(OwnText::tr("Overflow"));
    return v;
}

double quotient(double a, double b) {
    return finite(divide(a, b));
}

// ----- Surface roughness: the formula of each case with its bounds -----

class Surface {
public:
    explicit Surface(const MiSurfaceInput& in) : in_(in) {}

    MiSurfaceResult run() {
        try {
            for (const MiSurfaceInput::Row& row : in_.rows) out_.rows.push_back(computeRow(row));
        } catch (const CalcFailure& f) {
            out_.error = f.description;
        }
        return out_;
    }

private:
    MiSurfaceRow computeRow(const MiSurfaceInput::Row& row) const {
        MiSurfaceRow r;
        r.fz = need(row.fz);
        r.hm = need(row.hm);
        r.fn = finite(r.fz * need(in_.z));
        r.r = roughness(r.fn);
        return r;
    }

    double roughness(double fn) const {
        const double f2 = finite(fn * fn * 1000);
        if (in_.roundInsert) {
            if (!in_.insertTextIsListed)
                return std::max(quotient(f2 / 4, need(in_.d)), 0.3);  // A
            const double dw = need(in_.dw);
            return std::max(quotient(finite(dw * dw) / 4, need(in_.d)), 0.01);  // B
        }
        const double din = need(in_.din);
        const double dout = need(in_.dout);
        if (din > 0 || dout > 0)
            return circular(f2, din, dout);                // C
        const double r = quotient(f2 / 16, need(in_.dc));  // D
        return std::max(std::min(r, finite(need(in_.dw) * 1000 / 4)), 0.3);
    }

    double circular(double f2, double din, double dout) const {
        const double dl = need(in_.dl);
        double r = 0;
        if (in_.internal) {
            const double gap = dout - dl;
            r = f2 / 16 * (quotient(1, dl) - quotient(1, dout)) * quotient(dout * dout, gap * gap);
        } else {
            const double sum = din + dl;
            r = f2 / 16 * (quotient(1, dl) + quotient(1, din)) * quotient(din * din, sum * sum);
        }
        return std::min(finite(r), finite((dout - din) / 2 * 1000 / 4));
    }

    const MiSurfaceInput& in_;
    MiSurfaceResult out_;
};

}  // namespace

MiCircResult miCircInterpol(const MiCircInput& in) {
    MiCircResult out;
    try {
        const double dout = finite(leadingTypedNumber(in.outerText));
        const double din = finite(leadingTypedNumber(in.innerText));
        const double dc = need(in.dc);
        if (dc >= din)
            out.messageText = 408;
        else if (dout <= din)
            out.messageText = 409;
        else if ((dout - din) / 2 > dc)
            out.messageText = 410;
        if (out.messageText)
            return out;
        const double rings = finite(dout * dout - din * din);
        out.ae = quotient(rings, in.internal ? (dout - dc) * 4 : (din + dc) * 4);
    } catch (const CalcFailure& f) {
        out.error = f.description;
    }
    return out;
}

MiSurfaceResult miSurface(const MiSurfaceInput& in) {
    return Surface(in).run();
}

bool miSeriesUsable(double start, double step, int rows) {
    if (!std::isfinite(start) || !std::isfinite(step))
        return false;
    const int last = std::max(rows, 1) - 1;
    return start > 0 && start + last * step > 0;
}

}  // namespace marlevo::milling
