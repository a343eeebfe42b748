// Icons from the resources.
#pragma once

#include <memory>

class QIcon;

namespace winsys {

class Icon
{
public:
    Icon();
    ~Icon();
    Icon(const Icon&);
    Icon& operator=(const Icon&);
    // The icon resource 'id' (IDR_MAINFRAME); null when there is none.
    static Icon Load(int id);
    bool IsNull() const;
    const QIcon& Get() const; // for winsys itself

private:
    std::shared_ptr<const QIcon> m_icon;
};

} // namespace winsys
