// The calling thread acting with no more than the administrators' rights: the run's own token,
// restricted to the administrators' group, so that every access checked meanwhile must be granted
// both to the run and to that group. What a privileged run opens for a caller's path then lands
// only where an administrator could write anyway, never where only the system account may.
#pragma once

namespace zv::win {

class ActingAsAdministrators {
public:
    ActingAsAdministrators();  // on failure, acts as nothing (the thread keeps its own token)
    ~ActingAsAdministrators();
    ActingAsAdministrators(const ActingAsAdministrators&) = delete;
    ActingAsAdministrators& operator=(const ActingAsAdministrators&) = delete;

    explicit operator bool() const { return acting_; }
    unsigned long Error() const { return error_; }  // Windows' code, when it could not

private:
    bool acting_ = false;
    unsigned long error_ = 0;
};

}  // namespace zv::win
