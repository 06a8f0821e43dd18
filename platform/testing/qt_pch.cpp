// Carrier for the precompiled Qt headers that libraries and test programs reuse.
