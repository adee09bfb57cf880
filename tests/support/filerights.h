// A test run under root that must meet file permissions as an ordinary user meets them: for as
// long as the guard lives, the calling thread works without root's power to pass over file
// modes (read, write and search anything, act as any file's owner), so a folder of mode 0555 is
// closed to it as to the user. Root keeps the power in reserve and has it back afterwards; for
// an ordinary user the guard does nothing, the modes already bind.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <initializer_list>

namespace marlevo::test {

class WithoutFileOverride {
public:
    WithoutFileOverride() {
        if (::geteuid() != 0)
            return;
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) reduced[i] = saved_[i];
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
        ok_ = dropped_;
    }
    ~WithoutFileOverride() {
        if (dropped_)
            (void)::syscall(SYS_capset, &header_, saved_);
    }
    WithoutFileOverride(const WithoutFileOverride&) = delete;
    WithoutFileOverride& operator=(const WithoutFileOverride&) = delete;

    // False when root could not give the power up (the modes would not bind).
    bool ok() const { return ok_; }

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
    bool dropped_ = false;
    bool ok_ = ::geteuid() != 0;
};

}  // namespace marlevo::test
