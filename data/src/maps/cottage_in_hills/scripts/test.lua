-- The cottage stages no events of its own.
return {}
